import QtQuick
import Cantiva

// DangerSolidButton { text; enabled; onClicked }: white on red.
ButtonBase {
    fill: Theme.dangerSolid
    fillHover: Theme.dangerSolidHover
    edge: Theme.dangerSolid
    edgeHover: Theme.dangerSolidHover
    textColor: Theme.white
}
