// The editor's side of the state: what the lyrics panel, the board panel, the floating menu, the
// add dialog and the annotation list show, and the actions they call. It keeps the add dialog's
// view state (open type and draft) and changes the library and the selection through AppState.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "app/state/editor_annotation_model.hpp"
#include "core/editor/annotation_ops.hpp"

namespace cantiva {

class AppState;

class EditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool lyricsBlank READ lyricsBlank NOTIFY songChanged)
    Q_PROPERTY(bool hasAnnotations READ hasAnnotations NOTIFY songChanged)
    Q_PROPERTY(QAbstractItemModel* annotations READ annotations CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(bool menuShown READ menuShown NOTIFY selectionChanged)
    Q_PROPERTY(qreal menuLeft READ menuLeft NOTIFY selectionChanged)
    Q_PROPERTY(qreal menuTop READ menuTop NOTIFY selectionChanged)
    Q_PROPERTY(bool canDeleteMarks READ canDeleteMarks NOTIFY selectionChanged)
    Q_PROPERTY(bool canDeleteNotes READ canDeleteNotes NOTIFY selectionChanged)
    Q_PROPERTY(QString dialogType READ dialogType NOTIFY dialogChanged) // "", "mark" or "note"
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY dialogChanged)
    Q_PROPERTY(QStringList presets READ presets NOTIFY dialogChanged)
    Q_PROPERTY(QStringList markPresets READ markPresets CONSTANT)
    Q_PROPERTY(QStringList notePresets READ notePresets CONSTANT)

public:
    explicit EditorController(AppState* state, QObject* parent = nullptr);
    static EditorController* create(QQmlEngine*, QJSEngine*);

    bool lyricsBlank() const;
    bool hasAnnotations() const;
    QAbstractItemModel* annotations() { return &annotations_; }
    bool hasSelection() const;
    int selectedCount() const;
    QString selectedText() const;
    bool menuShown() const;
    qreal menuLeft() const;
    qreal menuTop() const;
    bool canDeleteMarks() const;
    bool canDeleteNotes() const;
    QString dialogType() const;
    QString draft() const;
    void setDraft(const QString& draft);
    QStringList presets() const;
    static QStringList markPresets();
    static QStringList notePresets();

    Q_INVOKABLE void editLyrics(const QString& text);
    // The lyrics that the field's document holds: its line breaks as LF, every other character as
    // typed (the field's plain text would turn U+00A0 into a space).
    Q_INVOKABLE QString lyricsOf(QQuickTextDocument* document) const;
    // The lyrics as the field shows them: CR LF and CR are line breaks there, as in a page's text area.
    Q_INVOKABLE QString fieldText() const;
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void openAnnotationDialog(const QString& type);
    Q_INVOKABLE void closeAnnotationDialog();
    Q_INVOKABLE void saveAnnotation();
    Q_INVOKABLE void deleteAnnotationsBySelection(const QString& type);
    Q_INVOKABLE void deleteAnnotation(const QString& id);
    Q_INVOKABLE void openPosterPreview();

signals:
    void songChanged();
    void selectionChanged();
    void dialogChanged();
    // The field must show the stored lyrics afresh: another song, or lyrics the field did not make.
    void lyricsReplaced();

private:
    void setDialog(AnnotationDialog dialog);

    AppState* state_;
    std::string shownSongId_;
    std::string fieldLyrics_; // the lyrics the field shows (stored, or what its last edit made)
    AnnotationDialog dialog_;
    AnnotationListModel annotations_;
};

} // namespace cantiva
