#include "shell/output_pane.h"

#include <richedit.h>

#include <cstddef>

#include "resources/resource_ids.h"

namespace {
struct Pane {
    HWND window = nullptr;
    HWND parent = nullptr;
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
};
Pane pane;

// What a rich-text pane holds when nobody sets a limit.
constexpr std::size_t DefaultLimit = 32767;

HWND MakePane(const RECT& place) {
    HWND window = CreateWindowExA(
        0, "RichEdit", "",
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL |
            ES_AUTOVSCROLL | ES_MULTILINE,
        place.left, place.top, place.right - place.left, place.bottom - place.top, pane.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_OUTPUT_PANE)), pane.instance, nullptr);
    if (!window) return nullptr;
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(pane.font), TRUE);
    // Key events let Tab leave the read-only pane (see the WM_NOTIFY handler).
    SendMessageA(window, EM_SETEVENTMASK, 0, ENM_KEYEVENTS);
    SendMessageA(window, EM_SHOWSCROLLBAR, SB_VERT, TRUE);
    // An undo record of every replaced table would cost more than the table.
    SendMessageA(window, EM_SETUNDOLIMIT, 0, 0);
    return window;
}

RECT PlaceOf(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void SetText(HWND window, std::string_view text) {
    const std::size_t limit = text.size() > DefaultLimit ? text.size() : DefaultLimit;
    SendMessageA(window, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(limit));
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
}
}  // namespace

void CreateOutputPane(HWND parent, HINSTANCE instance, HFONT font) {
    pane = {nullptr, parent, instance, font};
    pane.window = MakePane(RECT{6, 40, 6 + 289, 40 + 265});
}

HWND OutputPane() { return pane.window; }

void ReplaceOutputText(std::string_view text) {
    HWND old = pane.window;
    if (!old) return;  // the control's library is missing: there is no pane
    HWND before = GetWindow(old, GW_HWNDPREV);  // the tab order's previous stop
    if (HWND fresh = MakePane(PlaceOf(old))) {
        SetWindowPos(fresh, before ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (GetFocus() == old) SetFocus(fresh);
        DestroyWindow(old);
        pane.window = fresh;
    }
    SetText(pane.window, text);
}
