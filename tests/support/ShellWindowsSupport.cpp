/*
 * Test helpers that drive the shell windows as a user would: per-user settings sent to a temporary
 * folder, buttons found by exact caption and clicked, combo entries picked through their drop-down
 * list, a polling timer that hands the next modal dialog to a callback, and the texts BoxSeam has
 * recorded. WhenModal has to be armed before the call that blocks in exec(), because its timer
 * only fires inside the dialog's own event loop.
 */
#include "ShellWindowsSupport.h"

#include "shell/modules/modExtendedMsgBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

void IsolateUserSettings()
{
    // Static, so the folder lives for the whole run and settings written late still land in it; it
    // is removed only at program exit.
    static QTemporaryDir folder;
    QStandardPaths::setTestModeEnabled(true);
    // Both native and INI stores are redirected, so user-scope settings of either format stay in
    // the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

QAbstractButton* ButtonByCaption(QWidget* window, const QString& caption)
{
    if (!window)
        return nullptr;
    // Captions must match exactly, ampersands included; when two buttons share a caption, the
    // first in findChildren order wins.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

void ClickCaption(QWidget* window, const QString& caption)
{
    QAbstractButton* button = ButtonByCaption(window, caption);
    // A failed QVERIFY2 returns only from this helper, so the click is skipped, but the calling
    // test carries on after it.
    QVERIFY2(button, qPrintable(QStringLiteral("no button \"%1\"").arg(caption)));
    QTest::mouseClick(button, Qt::LeftButton);
}

void PickFromList(QComboBox* combo, const QString& text)
{
    QVERIFY(combo);
    // The popup is opened first so that its view has a geometry and visualRect gives a point that
    // can be clicked.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const int row = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(text));
    const QModelIndex index = combo->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // If the click left the list open, it is hidden here so that it does not stay up into the next
    // step of the test.
    if (view->isVisible())
        combo->hidePopup();
    QCOMPARE(combo->currentText(), text);
}

void WhenModal(std::function<void(QWidget*)> drive)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    // Shared so that every copy of the lambda counts the same tries: 1000 tries at 5 ms is about
    // five seconds before it gives up, and then drive never runs.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, drive, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*tries < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (!modal)
            return;
        // A QPointer so that the later close skips a dialog that drive has already closed and
        // deleted.
        QPointer<QWidget> dialog(modal);
        drive(modal);
        QTimer::singleShot(5000, [dialog] {
            if (dialog && dialog->isVisible())
                dialog->close();
        });
    });
    timer->start();
}

QStringList ShownTexts()
{
    QStringList texts;
    for (const ShownBox& box : BoxSeam::shown())
        texts << box.text;
    return texts;
}

QString LastShownText()
{
    return BoxSeam::shown().isEmpty() ? QString() : BoxSeam::shown().last().text;
}
