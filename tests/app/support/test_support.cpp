#include "support/test_support.hpp"

#include <QCoreApplication>
#include <QTest>
#include <sqlite3.h>

namespace cantiva::testing {

void RecordingDialogs::requestSaveFile(const QString& title, const QString& defaultName,
                                       const QList<FileFilter>& filters,
                                       std::function<void(std::optional<QString>)> done) {
    saveRequests.append({title, defaultName, filters});
    std::optional<QString> answer;
    if (!saveAnswers.empty()) {
        answer = saveAnswers.front();
        saveAnswers.pop_front();
    }
    done(answer);
}

AppFixture::AppFixture(std::optional<std::string> storedDocument, std::int64_t nowMs) : now(nowMs) {
    if (storedDocument) {
        std::string error;
        auto kv = KvStore::open(dbFile(), error);
        kv->write(kLibraryKey, *storedDocument);
    }
    state =
        std::make_unique<AppState>(std::make_unique<LibraryStore>(dbFile()), Clock::fixed(nowMs), &dialogs);
    AppState::setInstance(state.get());
}

AppFixture::~AppFixture() {
    state.reset();
}

std::filesystem::path AppFixture::dbFile() const {
    return std::filesystem::path(dir.path().toStdString()) / "com.orrelby.cantiva" / "library.db";
}

std::optional<std::string> AppFixture::storedDocument() const {
    return readStoreKey(dbFile(), kLibraryKey);
}

LoadedUi::LoadedUi(AppState& state, QSize size) {
    AppState::setInstance(&state);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cantiva/qml/Main.qml")));
    if (!engine.rootObjects().isEmpty())
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (window) {
        window->resize(size);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the test window was not exposed");
        QCoreApplication::processEvents();
    }
}

namespace {
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
    if (!item)
        return;
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, out);
}
} // namespace

QList<QQuickItem*> LoadedUi::findAll(const QString& objectName) const {
    QList<QQuickItem*> out;
    if (window)
        collect(window->contentItem(), objectName, out);
    return out;
}

QQuickItem* LoadedUi::find(const QString& objectName) const {
    const auto all = findAll(objectName);
    return all.isEmpty() ? nullptr : all.front();
}

QPoint LoadedUi::centreOf(QQuickItem* item) const {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

std::optional<std::string> readStoreKey(const std::filesystem::path& db, const std::string& key) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return std::nullopt;
    }
    std::optional<std::string> value;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return value;
}

std::vector<std::string> storeKeys(const std::filesystem::path& db) {
    std::vector<std::string> keys;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT key FROM kv ORDER BY key", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return keys;
}

} // namespace cantiva::testing
