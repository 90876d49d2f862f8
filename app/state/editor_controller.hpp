// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's side of the state: what the lyrics panel, the board panel, the floating menu, the
// add dialog and the annotation list show, and the actions they call. It keeps the add dialog's
// view state (open type and draft) and changes the library and the selection through AppState.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/state/annotation_list_model.hpp"
#include "core/editor/annotation_ops.hpp"
#include "core/editor/reading_marks.hpp"

namespace cantiva {

class AppState;

class EditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool lyricsBlank READ lyricsBlank NOTIFY lyricsBlankChanged)
    Q_PROPERTY(bool hasAnnotations READ hasAnnotations NOTIFY hasAnnotationsChanged)
    Q_PROPERTY(QAbstractItemModel* annotations READ annotations CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectedTextChanged)
    Q_PROPERTY(bool menuShown READ menuShown NOTIFY menuShownChanged)
    Q_PROPERTY(qreal menuLeft READ menuLeft NOTIFY menuLeftChanged)
    Q_PROPERTY(qreal menuTop READ menuTop NOTIFY menuTopChanged)
    Q_PROPERTY(bool canDeleteMarks READ canDeleteMarks NOTIFY canDeleteMarksChanged)
    Q_PROPERTY(bool canDeleteNotes READ canDeleteNotes NOTIFY canDeleteNotesChanged)
    Q_PROPERTY(bool canDeleteReadings READ canDeleteReadings NOTIFY canDeleteReadingsChanged)
    Q_PROPERTY(DialogMode dialogMode READ dialogMode NOTIFY dialogModeChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(QStringList presets READ presets NOTIFY presetsChanged)
    Q_PROPERTY(QStringList markPresets READ markPresets CONSTANT)
    Q_PROPERTY(QStringList notePresets READ notePresets CONSTANT)
    // The lyrics the field is given to show: CR LF and CR are line breaks there, as in a page's
    // text area. It changes when the field must show the stored lyrics afresh (another song, or
    // lyrics the field did not make); the field's own edits are shown already and leave it be.
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)

public:
    // The kinds of annotation the views add and delete.
    enum class AnnotationKind { Mark, Note };
    Q_ENUM(AnnotationKind)
    // What the add dialog is doing: not shown, or adding a mark or a note.
    enum class DialogMode { Closed, AddingMark, AddingNote };
    Q_ENUM(DialogMode)
    // A mark's length limit in UTF-16 units (a character outside the BMP takes two).
    static constexpr std::size_t kMarkLimitUnits = 10;

    explicit EditorController(AppState* state, QObject* parent = nullptr);
    static EditorController* create(QQmlEngine*, QJSEngine*);

    bool lyricsBlank() const { return shown_.lyricsBlank; }
    bool hasAnnotations() const { return shown_.hasAnnotations; }
    QAbstractItemModel* annotations() { return &annotations_; }
    bool hasSelection() const { return shown_.hasSelection; }
    int selectedCount() const { return shown_.selectedCount; }
    QString selectedText() const { return shown_.selectedText; }
    bool menuShown() const { return shown_.menuShown; }
    qreal menuLeft() const { return shown_.menuLeft; }
    qreal menuTop() const { return shown_.menuTop; }
    bool canDeleteMarks() const { return shown_.canDeleteMarks; }
    bool canDeleteNotes() const { return shown_.canDeleteNotes; }
    bool canDeleteReadings() const { return shown_.canDeleteReadings; }
    DialogMode dialogMode() const;
    QString draft() const;
    void setDraft(const QString& draft);
    QStringList presets() const;
    static QStringList markPresets();
    static QStringList notePresets();

    QString fieldText() const { return fieldText_; }
    // The lyrics field, made and showing fieldText: from now on its changes are judged.
    Q_INVOKABLE void fieldReady(QQuickTextDocument* document);
    // The lyrics field's text changed. Only the user's edits change the lyrics: the field taking
    // fieldText, and layout work on its document (which also reports a change), do not.
    Q_INVOKABLE void fieldChanged(QQuickTextDocument* document);
    // New lyrics as typed: the song's annotations and the selection go.
    void editLyrics(const QString& text);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void openAnnotationDialog(AnnotationKind kind);
    Q_INVOKABLE void closeAnnotationDialog();
    Q_INVOKABLE void saveAnnotation();
    Q_INVOKABLE void deleteAnnotationsBySelection(AnnotationKind kind);
    Q_INVOKABLE void deleteAnnotation(const QString& id);
    Q_INVOKABLE void deleteReadingsBySelection();
    Q_INVOKABLE void openPosterPreview();
    // What the mark field must drop after an edit turned `before` into `after`: [begin, end) in
    // UTF-16 units, or an empty list when the text fits the mark's limit.
    Q_INVOKABLE QVariantList markOverflow(const QString& before, const QString& after) const;

signals:
    void lyricsBlankChanged();
    void hasAnnotationsChanged();
    void hasSelectionChanged();
    void selectedCountChanged();
    void selectedTextChanged();
    void menuShownChanged();
    void menuLeftChanged();
    void menuTopChanged();
    void canDeleteMarksChanged();
    void canDeleteNotesChanged();
    void canDeleteReadingsChanged();
    void dialogModeChanged();
    void draftChanged();
    void presetsChanged();
    void fieldTextChanged();
    // After fieldTextChanged, for the same song: where the caret belongs (a position in fieldText).
    void caretRequested(int position);

private:
    void deleteReadings(std::optional<ReadingKind> only);
    // The properties that follow the song and the selection, worked out once per change.
    struct Shown {
        bool lyricsBlank = false, hasAnnotations = false, hasSelection = false;
        int selectedCount = 0;
        QString selectedText;
        bool menuShown = false;
        qreal menuLeft = 0, menuTop = 0;
        bool canDeleteMarks = false, canDeleteNotes = false, canDeleteReadings = false;
    };
    // Works them out afresh and notifies each one whose value changed.
    void refresh(bool songChanged);
    void setDialog(AnnotationDialog dialog);

    // Gives the field new text to show; what it then holds is not an edit.
    void replaceFieldText(QString text);

    AppState* state_;
    std::string shownSongId_;
    std::string fieldLyrics_; // the lyrics the field shows (stored, or what its last edit made)
    QString fieldText_;
    QPointer<QQuickTextDocument> field_; // the field whose changes are judged, once it is made
    QString fieldHeld_;                  // what the field's document held after it was last shown or edited
    bool replacingField_ = false;
    AnnotationDialog dialog_;
    Shown shown_;
    AnnotationListModel annotations_;
};

} // namespace cantiva
