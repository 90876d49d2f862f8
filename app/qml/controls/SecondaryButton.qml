import QtQuick
import Cantiva

// SecondaryButton { text; enabled; onClicked }: slate text on white.
ButtonBase {
    fill: Theme.white
    fillHover: Theme.secondaryHover
    edge: Theme.secondaryBorder
    edgeHover: Theme.secondaryHoverBorder
    textColor: Theme.secondaryText
}
