import QtQuick
import Cantiva

// Placeholder until the poster lands: the preview overlay over the whole window.
Item {
    visible: AppState.posterPreviewOpen
}
