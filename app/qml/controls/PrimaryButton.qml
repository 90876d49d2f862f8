import QtQuick
import Cantiva

// PrimaryButton { text; enabled; onClicked }: white on indigo, raised by 1px when hovered.
ButtonBase {
    fill: Theme.primary
    fillHover: Theme.primaryHover
    edge: Theme.primary
    edgeHover: Theme.primaryHover
    textColor: Theme.white
    shadowColor: Theme.primaryShadow
    raiseOnHover: true
}
