#pragma once
// A window built around a list (the institution list, the staff list, the
// subject list) opens wide enough for the list to show every text and
// caption whole, as far as the screen's available width allows: a long name
// or an 18-character passport number is read at once, without widening the
// window first. It never opens narrower than it was made; once open, the
// user sizes it as they like (the list then shares out whatever width it
// has, GridSheet::SpreadFreeWidth).
class GridSheet;
class QWidget;

// Makes `window` open so. The first showing of the window does it, after the
// window's activation has loaded the list.
void OpenWideEnoughFor(QWidget* window, GridSheet* list);
