// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// At start, the unsaved copies a past run left beside the store (library.unsaved-<ms>.json) are
// offered back, one box each: "发现上次未保存的修改（<time>）" with "恢复" and "忽略". 恢复 brings back
// the copy's songs that differ from the library's as one undoable change (a stored song it replaces
// is set aside first); 忽略 changes nothing. Either way the copy moves into the set-aside list and is
// never offered again; a box closed without an answer offers it again at the next start.
#pragma once

namespace cantiva {

class AppState;
class DialogService;

void offerUnsavedCopies(AppState& state, DialogService& dialogs);

} // namespace cantiva
