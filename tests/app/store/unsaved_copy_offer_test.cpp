// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unsaved copy a past run left beside the store is offered once at the next start.
#include <QDateTime>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

#include "app/state/unsaved_copy_offer.hpp"
#include "core/library/library_ops.hpp"
#include "support/eventually.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

const std::string kStored =
    LibraryFixture{{{"mine", "我的", "原来的词"}, {"yours", "你的", "你的词"}}, "mine"}.json();
// The copy: a song the store never got, one edited, one as stored.
const std::string kCopy =
    LibraryFixture{{{"new", "新歌", "新的词"}, {"mine", "我的", "改过的词"}, {"yours", "你的", "你的词"}},
                   "new"}
        .json();
constexpr std::int64_t kKeptAt = 1700000000000;

// Beside the copy the fixture's first write keeps of the single-key form it starts from.
std::vector<std::string> asideReasons(const fs::path& store) {
    std::vector<std::string> reasons;
    for (const AsideCopy& c : asideCopiesIn(store))
        if (std::string reason = c.key.substr(0, c.key.rfind('.')); reason != "melodex-state-v1.converted")
            reasons.push_back(std::move(reason));
    std::sort(reasons.begin(), reasons.end());
    return reasons;
}

} // namespace

TEST(UnsavedCopyOffer, RestoreBringsBackWhatDiffersAsOneStepAndEitherAnswerEndsTheOffer) {
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer == 0 ? "恢复" : "忽略");
        AppFixture fx(kStored);
        const fs::path copy =
            fx.dbFile().parent_path() / ("library.unsaved-" + std::to_string(kKeptAt) + ".json");
        std::ofstream(copy, std::ios::binary) << kCopy;
        fx.state->saveInitial();
        const std::string before = serializeLibrary(fx.state->library());

        fx.dialogs.choiceAnswers = {answer};
        offerUnsavedCopies(*fx.state, fx.dialogs);
        ASSERT_EVENTUALLY(!fs::exists(copy));
        ASSERT_EQ(fx.dialogs.choiceTexts.size(), 1);
        EXPECT_EQ(fx.dialogs.choiceTexts[0],
                  QStringLiteral("发现上次未保存的修改（") +
                      QDateTime::fromMSecsSinceEpoch(kKeptAt).toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                      QStringLiteral("）"));

        const LibraryState& now = fx.state->library();
        if (answer == 0) {
            ASSERT_EQ(now.songs.size(), 3u);
            EXPECT_EQ(now.songs[0].id, "new");
            EXPECT_EQ(now.songs[1].lyrics, "改过的词");
            EXPECT_EQ(now.activeSongId, "new");
            EXPECT_EQ(storedDocumentIn(fx.dbFile()), serializeLibrary(now));
            EXPECT_EQ(asideReasons(fx.dbFile()), (std::vector<std::string>{"melodex-state-v1.before-unsaved",
                                                                           "melodex-state-v1.unsaved"}));
            fx.state->history().undo(); // one step takes it all back
            EXPECT_EQ(serializeLibrary(fx.state->library()), before);
        } else {
            EXPECT_EQ(serializeLibrary(now), before);
            EXPECT_EQ(asideReasons(fx.dbFile()), std::vector<std::string>{"melodex-state-v1.unsaved"});
        }

        offerUnsavedCopies(*fx.state, fx.dialogs); // never offered twice
        QTest::qWait(10);
        EXPECT_EQ(fx.dialogs.choiceTexts.size(), 1);
    }
}

// A box closed without an answer leaves the copy for the next start.
TEST(UnsavedCopyOffer, NoAnswerKeepsTheCopyForLater) {
    AppFixture fx(kStored);
    const fs::path copy = fx.dbFile().parent_path() / "library.unsaved-5.json";
    std::ofstream(copy, std::ios::binary) << kCopy;
    fx.state->saveInitial();
    offerUnsavedCopies(*fx.state, fx.dialogs); // no answer queued: the box is closed
    ASSERT_EVENTUALLY_EQ(fx.dialogs.choiceTexts.size(), 1);
    QTest::qWait(10);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(asideReasons(fx.dbFile()).empty());
    EXPECT_EQ(fx.state->library().songs.size(), 2u);
}
