// The shared controls driven as a user would: the type-ahead drop-down, the
// pick-only list, the digits-only box and the input box through its seam.
#include "TestSupport.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/SharedControls.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Where a user's key goes: the focus widget (the open list while it is up).
QWidget* keyTarget(QWidget* fallback)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
}

} // namespace

class TestSharedControls : public QObject {
    Q_OBJECT
private:
    QWidget* mWindow = nullptr;

private slots:
    void init()
    {
        mWindow = new QWidget;
        new QVBoxLayout(mWindow);
        mWindow->resize(500, 300);
    }
    void cleanup()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        delete mWindow;
        mWindow = nullptr;
    }

    // Typing "5" walks to the first item that begins with 5, "8" then to the
    // first that begins with "58"; the rest of the item is selected, typed
    // characters are never inserted, and a key that matches nothing leaves
    // the choice as it was.
    void typeAheadFindsByTheStartOfAnItem()
    {
        auto* list = new TypeAheadList(QStringLiteral("cboSelect"), mWindow);
        mWindow->layout()->addWidget(list);
        const QList<QPair<QString, int>> items = {{"12345 Plumber", 12345},
                                                  {"50210 Welder", 50210},
                                                  {"58003 Electrician", 58003},
                                                  {"58117 Fitter and Turner", 58117},
                                                  {"60001 Chef", 60001}};
        for (const auto& [text, id] : items)
            list->addEntry(text, id);
        QVERIFY(list->currentText().isEmpty());  // filling chooses nothing
        mWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mWindow));
        list->setFocus();
        QSignalSpy picked(list, &TypeAheadList::picked);

        QTest::keyClick(keyTarget(list), '5');
        QVERIFY(list->view()->isVisible());  // the list opens
        QCOMPARE(list->currentText(), QStringLiteral("50210 Welder"));
        QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("0210 Welder"));
        QCOMPARE(list->pickedItem(), QVariant(50210));

        QTest::keyClick(keyTarget(list), '8');
        QCOMPARE(list->currentText(), QStringLiteral("58003 Electrician"));
        QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("003 Electrician"));
        QCOMPARE(list->pickedItem(), QVariant(58003));
        QCOMPARE(picked.count(), 2);

        QTest::keyClick(keyTarget(list), '9');  // "589": nothing begins so
        QCOMPARE(list->currentText(), QStringLiteral("58003 Electrician"));
        QCOMPARE(list->pickedItem(), QVariant(58003));
        QCOMPARE(picked.count(), 2);

        QTest::keyClick(keyTarget(list), '1');  // "581"
        QCOMPARE(list->currentText(), QStringLiteral("58117 Fitter and Turner"));
        QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("17 Fitter and Turner"));

        // Enter in the open list takes the item found.
        QTest::keyClick(keyTarget(list), Qt::Key_Return);
        QTRY_VERIFY(!list->view()->isVisible());
        QCOMPARE(list->pickedItem(), QVariant(58117));
        QCOMPARE(list->count(), items.size());  // nothing typed was added
    }

    void typeAheadIgnoresCase()
    {
        auto* list = new TypeAheadList(QStringLiteral("cboSelect"), mWindow);
        mWindow->layout()->addWidget(list);
        for (const char* text : {"Agriculture", "Culture and Arts", "Services"})
            list->addEntry(QString::fromLatin1(text), 0);
        mWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mWindow));
        list->setFocus();
        QTest::keyClick(keyTarget(list), 's');
        QCOMPARE(list->currentText(), QStringLiteral("Services"));
        QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("ervices"));
        // A refill keeps the text the user sees.
        list->clearList();
        QCOMPARE(list->currentText(), QStringLiteral("Services"));
        QVERIFY(!list->pickedItem().isValid());
    }

    // Typing never changes a pick-only list; the keys that pick do, and each
    // pick by the user is announced, while the program's changes are not.
    void pickListTakesNoTyping()
    {
        auto* list = new PickList(QStringLiteral("cboField"), mWindow);
        mWindow->layout()->addWidget(list);
        list->addEntry(QStringLiteral("1 = Agriculture and Nature Conservation"), 1);
        list->addEntry(QStringLiteral("2 = Culture and Arts"), 2);
        list->addEntry(QStringLiteral("3 = Business, Commerce and Management Studies"), 3);
        list->setShownText(QStringLiteral("Not in the list"));
        mWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mWindow));
        list->setFocus();
        QSignalSpy picked(list, &PickList::picked);

        QTest::keyClicks(list, QStringLiteral("23x"));
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(list->shownText(), QStringLiteral("Not in the list"));
        QVERIFY(!list->pickedItem().isValid());
        QCOMPARE(picked.count(), 0);

        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->pickedItem(), QVariant(3));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->shownText(), QStringLiteral("2 = Culture and Arts"));
        QCOMPARE(list->pickedItem(), QVariant(2));
        QCOMPARE(picked.count(), 2);

        list->setShownText(QStringLiteral("1 = Agriculture and Nature Conservation"));
        list->clearShownText();
        QCOMPARE(picked.count(), 2);
        QVERIFY(!list->pickedItem().isValid());
    }

    // Assistive technology finds the picked entry, and no other, selected in
    // the list after every change, keyboard or program; the closed list's
    // current entry stays where it was, as a moving current entry would take
    // the screen reader's focus into the closed list.
    void pickListSelectsThePickedEntry()
    {
        auto* list = new PickList(QStringLiteral("cboField"), mWindow);
        mWindow->layout()->addWidget(list);
        for (int i = 1; i <= 3; ++i)
            list->addEntry(QStringLiteral("Entry %1").arg(i), i);
        mWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mWindow));
        list->setFocus();
        const QModelIndex current = list->view()->currentIndex();
        const auto selectedEntries = [list] {
            QStringList selected;
            QAccessibleInterface* entries = QAccessible::queryAccessibleInterface(list)->child(0);
            for (int i = 0; i < entries->childCount(); ++i)
                if (entries->child(i)->state().selected)
                    selected << entries->child(i)->text(QAccessible::Name);
            return selected;
        };

        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(selectedEntries(), QStringList{QStringLiteral("Entry 3")});
        QCOMPARE(list->view()->currentIndex(), current);
        list->setShownText(QStringLiteral("Entry 1"));
        QCOMPARE(selectedEntries(), QStringList{QStringLiteral("Entry 1")});
        QCOMPARE(list->view()->currentIndex(), current);
        list->setShownText(QStringLiteral("Not in the list"));
        QCOMPARE(selectedEntries(), QStringList{});
        list->setShownText(QStringLiteral("Entry 2"));
        list->clearShownText();
        QCOMPARE(selectedEntries(), QStringList{});
    }

    // Digits only, typed or pasted; Backspace passes unless the box discards it.
    void digitsBox_data()
    {
        QTest::addColumn<bool>("backspaceDiscarded");
        QTest::addColumn<QString>("after");
        QTest::newRow("Backspace passes") << false << "1";
        QTest::newRow("Backspace discarded") << true << "12";
    }
    void digitsBox()
    {
        QFETCH(bool, backspaceDiscarded);
        QFETCH(QString, after);
        auto* box = new DigitsBox(QStringLiteral("txtSubjectCode"), 4, mWindow,
                                  backspaceDiscarded ? DigitsBox::Backspace::Discarded : DigitsBox::Backspace::Passes);
        mWindow->layout()->addWidget(box);
        mWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mWindow));
        box->setFocus();
        QCOMPARE(box->objectName(), QStringLiteral("txtSubjectCode"));
        QVERIFY(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name) != box->objectName());
        QTest::keyClicks(box, QStringLiteral("1a-2. "));
        QCOMPARE(box->text(), QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("7b"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("12"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), after);
        QTest::keyClicks(box, QStringLiteral("3456"));
        QCOMPARE(box->text().size(), 4);  // its length at most
    }

    // The input box through its seam: what it showed, the answer given, and
    // Cancel as an empty answer.
    void inputBoxSeam()
    {
        TestFolder folder;  // turns the seam on
        InputBoxSeam::setNextAnswer(QStringLiteral("8001015009087"));
        InputBoxSeam::setNextCancel();
        QCOMPARE(InputBox(QStringLiteral("Please enter the ID number of the Staff Member")),
                 QStringLiteral("8001015009087"));
        QCOMPARE(InputBox(QStringLiteral("Enter the correct ID number for Ndlovu  T"),
                          QStringLiteral("Staff member: 8001015009087")),
                 QString());
        QCOMPARE(InputBox(QStringLiteral("No answer queued")), QString());  // a Cancel
        const QList<ShownInputBox>& shown = InputBoxSeam::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).prompt, QStringLiteral("Please enter the ID number of the Staff Member"));
        QCOMPARE(shown.at(0).title, ApplicationTitle());
        QVERIFY(shown.at(0).defaultText.isEmpty());
        QCOMPARE(shown.at(0).answer, QStringLiteral("8001015009087"));
        QCOMPARE(shown.at(1).title, QStringLiteral("Staff member: 8001015009087"));
        QVERIFY(shown.at(1).answer.isEmpty());
    }
};

QTEST_MAIN(TestSharedControls)
#include "tst_sharedcontrols.moc"
