import QtQuick
import Cantiva

// DangerButton { text; enabled; onClicked }: red text on white.
ButtonBase {
    fill: Theme.white
    fillHover: Theme.dangerHover
    edge: Theme.dangerBorder
    textColor: Theme.dangerText
}
