#include <QQuickItem>
#include <gtest/gtest.h>

#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;

TEST(UiSmoke, MainWindowShowsTheActiveSongName) {
    AppFixture app;
    LoadedUi ui(*app.state);
    ASSERT_NE(ui.window, nullptr);
    EXPECT_EQ(ui.window->objectName(), "main");
    EXPECT_EQ(ui.window->title(), "Cantiva");
    QQuickItem* name = ui.find("current-song-name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), app.state->activeSongName());
}
