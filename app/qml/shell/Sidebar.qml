import QtQuick
import Cantiva

// The dark left column: the sidebar header and the song list. Wide, it is as tall as the window
// and scrolls by itself; narrow, it is as tall as its content and scrolls with the page.
Item {
    id: sidebar
    objectName: "sidebar"

    property bool narrow: false
    readonly property alias list: list

    implicitHeight: list.contentHeight + list.topMargin + list.bottomMargin

    GradientBox {
        anchors.fill: parent
        color: Theme.sidebarSolid
        angle: 180
        stops: [[0, Theme.sidebarTop], [1, Theme.sidebarBottom]]
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.sidebarBorder
    }

    ListView {
        id: list
        objectName: "song-list"
        x: 18
        width: sidebar.width - 36 - 1
        height: sidebar.height
        topMargin: 24
        bottomMargin: 24
        spacing: 8
        clip: !sidebar.narrow
        interactive: !sidebar.narrow && contentHeight + topMargin + bottomMargin > height
        boundsBehavior: Flickable.StopAtBounds
        model: SongList.model
        header: SidebarHeader {
            width: ListView.view ? ListView.view.width : 0
        }
        delegate: SongItem {
            width: ListView.view.width
        }
    }
}
