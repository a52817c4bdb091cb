#pragma once
// Controls that several windows share: a drop-down list that takes no typing
// (PickList), a drop-down list with an edit part and type-ahead
// (TypeAheadList), a text box that takes digits only (DigitsBox), and the
// input box (InputBox, with a test seam).
//
// Each control is created with its name, its objectName; assistive
// technology knows it by the label that names it (Controls.h).
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QVariant>

// A drop-down list from which an entry can only be picked: a click anywhere
// on the box (or F4, Alt+Down, Space) opens the list and keeps it open until
// an entry is picked or the list is dismissed; the arrow, Home, End and Page
// keys pick the previous, next, first or last entry without opening it.
// Every other key is discarded, in the box and in its open list. The program
// may show any text in the box, also one that is not an entry. Each entry
// carries an item number.
//
// picked() is the window's Click handler: it is emitted for every pick by the
// user (mouse, keyboard or wheel), after the shown text has become the
// entry's. Changes made by the program emit nothing.
//
// Where a pick does something the user must mean (the teaching pages enter
// the picked subject into a line), setPickOnlyByChoice(true) makes the arrow,
// Home, End and Page keys of the closed box move the shown entry without
// picking it: only a click in the open list or Enter picks.
//
// Assistive technology reads the shown text as the box's value, and the
// picked entry as the one selected in its list. On Unix desktops, as with the
// platform's own drop-down list, the accessibility bus carries the shown text
// as the box's name (its label's words while it shows nothing) and the
// label as the box's labelled-by relation.
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(const QString& name, QWidget* parent = nullptr);

    void setPickOnlyByChoice(bool on) { mOnlyByChoice = on; }

    // The item number of the picked entry; invalid when the shown text is
    // not a picked entry.
    QVariant pickedItem() const;
    // The text the box shows.
    QString shownText() const { return mShownText; }
    void addEntry(const QString& text, const QVariant& itemNumber);
    // Empties the list and keeps the shown text.
    void clearList();
    // Empties the shown text (and drops the pick).
    void clearShownText();
    // Shows `text`; the entry of that text (if any) becomes the picked one.
    void setShownText(const QString& text);
    void showPopup() override;

signals:
    // The user picked an entry.
    void picked();
    // The list is about to drop down.
    void dropDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText(const QString& text);
    // The picked entry is the one selected in the list (and so announced as
    // selected); no entry is while the shown text is not a picked entry.
    void markPickInList();
    // The closed box's move keys without picking; false for other keys.
    bool moveWithoutPicking(const QKeyEvent* event);
    QString mShownText;
    bool mOnlyByChoice = false;
};

// A drop-down list with an edit part and type-ahead. A printable key (a
// character code from 32 to 127) typed in the edit part or in the open list
// is never inserted: it opens the list and searches it for the first item
// that begins, ignoring case, with the edit text before the selection (the
// whole edit text when nothing is selected) followed by the key; a found
// item becomes the chosen one, and the rest of its text is selected, so that
// the next key replaces it. When nothing matches, the text stays as it was.
// Other keys (Backspace, Delete, arrows) work as in any drop-down list.
//
// picked() is emitted for every choice by the user: the mouse, the arrow
// keys or the type-ahead. textEditedByUser() is emitted when the user
// changes the edit text itself (Backspace, Delete, cut, paste).
class TypeAheadList : public QComboBox {
    Q_OBJECT
public:
    explicit TypeAheadList(const QString& name, QWidget* parent = nullptr);

    // The attached data of the chosen item; invalid when the edit text is not
    // a chosen item.
    QVariant pickedItem() const;
    void addEntry(const QString& text, const QVariant& data);
    // Empties the list and keeps the edit text and its selection.
    void clearList();
    // Opens the list as wide as its longest entry (within the screen), so
    // that no entry is cut, however narrow the box itself is.
    void showPopup() override;

signals:
    void picked();
    void textEditedByUser(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The edit part, which holds the focus, goes by the box's name.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The type-ahead for one typed character.
    static bool isTypeAheadKey(const QKeyEvent* key);
    void typeAhead(QChar typed);
};

// A text box that takes only the digits 0 to 9 from the keyboard and from
// pasting. Control keys pass (Backspace too, unless Backspace::Discarded).
class DigitsBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Backspace { Passes, Discarded };
    // maxLength 0: no limit.
    DigitsBox(const QString& name, int maxLength, QWidget* parent = nullptr,
              Backspace backspace = Backspace::Passes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Backspace mBackspace;
};

// The words a Save button's accessible description says while its back
// colour is UnsavedYellow.
QString UnsavedChangesText();
// Makes `flag` (a Save button whose back colour is its window's unsaved
// flag) say so in words as well: its accessible description is
// UnsavedChangesText() while it is UnsavedYellow and empty otherwise,
// following every change of the colour.
void DescribeUnsavedFlag(QWidget* flag);

// The input box: a modal box with `prompt`, a text box holding `defaultText`
// and OK and Cancel; `title` is the box's title (the application's title when
// empty). Returns the text typed, or an empty text when the user cancelled:
// Cancel counts as an empty answer.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// What an input box showed, for tests.
struct ShownInputBox {
    QString prompt;
    QString title;
    QString defaultText;
    QString answer;  // empty after a Cancel
};

// Test seam: while it is on, no input box is shown; each takes the next
// queued answer (a Cancel when none is queued) and is recorded.
namespace InputBoxSeam {
void setEnabled(bool on);
bool enabled();
void setNextAnswer(const QString& text);
void setNextCancel();
QList<ShownInputBox>& shown();
void clear();
}
