/*
 * Tests the proxy settings dialog and the runner that shows it, by finding the dialog's controls
 * through their object names or labels and driving them with simulated clicks and keys. The
 * helpers below give each test the radio items, the frame holding the address, the edit and the OK
 * button. Data-driven tests pair each row of saved values and user actions with the choice and
 * address the dialog should give back. Tests that go through the runner register whenModal
 * handlers before calling run; those handlers inspect and close the dialog, so run has its result
 * by the time it returns.
 */
#include "app/dialogs/ProxyDialog.h"

#include "app/dialogs/ProxyDialogRunner.h"
#include "support/Modal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using app::ProxyDialog;
using app::ProxyDialogRunner;

namespace {

// Looks up a radio item by its visible label, and only inside the group named Proxy_RadioGroup. It
// returns null when no item carries that label, so a mistyped label makes the test fail instead of
// clicking some other button.
QRadioButton* radio(QWidget* dialog, const QString& text) {
    const auto group = dialog->findChild<QGroupBox*>(QStringLiteral("Proxy_RadioGroup"));
    for (QRadioButton* button : group->findChildren<QRadioButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The frame holding the address edit and its example label. Because hiding the frame also hides
// the edit, the tests treat the frame's visibility as the sign that ON is chosen.
QGroupBox* frame(QWidget* dialog) {
    return dialog->findChild<QGroupBox*>(QStringLiteral("GroupBox2"));
}

QLineEdit* edit(QWidget* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("Proxy_Edit"));
}

// OK is found by its object name, Button1. The text shown on it is checked separately in
// looksAsDescribed.
QPushButton* okButton(QWidget* dialog) {
    return dialog->findChild<QPushButton*>(QStringLiteral("Button1"));
}

} // namespace

// Each slot builds its own dialog or runner, so no state carries over from one test to the next.
class ProxyDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void looksAsDescribed() {
        ProxyDialog dialog(ProxyDialog::kUseProxy, QStringLiteral("10.0.0.1:8080"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Proxy（プロキシ）設定"));
        // The size is pinned to exact pixels, so any change to the layout has to change this
        // expected value too.
        QCOMPARE(dialog.size(), QSize(462, 175));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("Proxy_RadioGroup"))->title(),
                 QStringLiteral("プロキシ"));
        QVERIFY(radio(&dialog, QStringLiteral("ON")));
        QVERIFY(radio(&dialog, QStringLiteral("OFF")));
        // The edit has to sit inside the frame; otherwise hiding the frame for OFF would leave the
        // edit on screen.
        QVERIFY(edit(&dialog)->parentWidget() == frame(&dialog));
        const auto example = frame(&dialog)->findChild<QLabel*>();
        QVERIFY(example);
        QCOMPARE(example->text(), QStringLiteral("入力例 *.*.*.*:8080\u3000のようにportも含む"));
        QCOMPARE(okButton(&dialog)->text(), QStringLiteral("OK"));
        QVERIFY(okButton(&dialog)->isDefault());
    }

    // The saved choice picks the radio item; the address frame shows exactly with ON; the
    // saved address is in the edit either way.
    void opensWithTheSavedChoice_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("checked");

        // The choice column uses 0 for ON and 1 for OFF, as the expected checked labels show.
        QTest::newRow("ON with an address") << 0 << "10.0.0.1:8080"
                                            << "ON";
        QTest::newRow("OFF keeps the address for the next time") << 1 << "10.0.0.1:8080"
                                                                 << "OFF";
        QTest::newRow("OFF, never an address") << 1 << ""
                                               << "OFF";
        QTest::newRow("ON, never an address") << 0 << ""
                                              << "ON";
        // Any stored value other than 0 or 1 opens with OFF checked, while the stored address is
        // still shown in the edit.
        QTest::newRow("an unknown choice from a hand-edited file") << 7 << "h.test:1"
                                                                   << "OFF";
    }

    void opensWithTheSavedChoice() {
        QFETCH(int, choice);
        QFETCH(QString, address);
        QFETCH(QString, checked);
        // The int from the data row is narrowed to quint8 here; 7 stays 7.
        ProxyDialog dialog(static_cast<quint8>(choice), address);
        // The dialog is shown first because isVisible and focusWidget only report meaningful
        // values once the dialog is on screen.
        dialog.show();
        QVERIFY(radio(&dialog, checked)->isChecked());
        QCOMPARE(frame(&dialog)->isVisible(), checked == QLatin1String("ON"));
        QCOMPARE(edit(&dialog)->text(), address);
        // Typing goes to the address with ON; with OFF the arrow keys change the choice.
        QCOMPARE(dialog.focusWidget(), checked == QLatin1String("ON")
                                           ? static_cast<QWidget*>(edit(&dialog))
                                           : radio(&dialog, checked));
    }

    // With the keyboard alone: an arrow key chooses ON, Tab reaches the address, Enter is OK.
    void keyboardReachesEveryControl() {
        ProxyDialog dialog(ProxyDialog::kNoProxy, QString());
        dialog.show();
        // The test waits until the window is active, so that QApplication::focusWidget is the
        // dialog's focused control and the key clicks reach it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The dialog opens with OFF and the focus on OFF, as opensWithTheSavedChoice expects. Up
        // then moves the check to ON, the item above it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(radio(&dialog, QStringLiteral("ON"))->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit(&dialog));
        QTest::keyClicks(edit(&dialog), QStringLiteral("10.0.0.1:8080"));
        QTest::keyClick(edit(&dialog), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), okButton(&dialog));
        // Backtab returns the focus to the edit, so the Return that follows shows that Enter
        // pressed inside the edit triggers the default OK button.
        QTest::keyClick(okButton(&dialog), Qt::Key_Backtab);
        QTest::keyClick(edit(&dialog), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.choice()), int(ProxyDialog::kUseProxy));
        QCOMPARE(dialog.address(), QStringLiteral("10.0.0.1:8080"));
    }

    void radioItemsShowAndHideTheFrame() {
        ProxyDialog dialog(ProxyDialog::kNoProxy, QStringLiteral("10.0.0.1:8080"));
        dialog.show();
        QVERIFY(!frame(&dialog)->isVisible());
        // The position is recorded so the test can check that showing and then hiding the frame
        // leaves it where it was.
        const QPoint framePlace = frame(&dialog)->pos();
        QTest::mouseClick(radio(&dialog, QStringLiteral("ON")), Qt::LeftButton);
        QVERIFY(frame(&dialog)->isVisible());
        QCOMPARE(edit(&dialog)->text(), QStringLiteral("10.0.0.1:8080"));
        QTest::mouseClick(radio(&dialog, QStringLiteral("OFF")), Qt::LeftButton);
        QVERIFY(!frame(&dialog)->isVisible());
        QCOMPARE(frame(&dialog)->pos(), framePlace);
    }

    // OK with what the user chose and typed; the values the dialog gives back.
    void okGivesTheChoiceToKeep_data() {
        QTest::addColumn<int>("savedChoice");
        QTest::addColumn<QString>("savedAddress");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("address");

        // The columns are: the saved choice and address, the radio item clicked last, the text
        // typed, and the choice and address expected back.
        QTest::newRow("ON with a new address") << 1 << "10.0.0.1:8080"
                                               << "ON"
                                               << "proxy.test:3128" << 0 << "proxy.test:3128";
        QTest::newRow("blanks around the address are dropped")
            << 1 << ""
            << "ON"
            << "  proxy.test:3128 " << 0 << "proxy.test:3128";
        QTest::newRow("ON as saved") << 0 << "10.0.0.1:8080"
                                     << "ON"
                                     << "10.0.0.1:8080" << 0 << "10.0.0.1:8080";
        QTest::newRow("OFF keeps the saved address, not the typed one")
            << 0 << "10.0.0.1:8080"
            << "OFF"
            << "other.test:1" << 1 << "10.0.0.1:8080";
        QTest::newRow("OFF ignores a bad address") << 0 << "10.0.0.1:8080"
                                                   << "OFF"
                                                   << "*.*.*.*:8080" << 1 << "10.0.0.1:8080";
        // With ON and a blank edit, OK gives back OFF (1) together with the saved address, not the
        // empty text.
        QTest::newRow("ON with a blank address is kept as OFF") << 0 << "10.0.0.1:8080"
                                                                << "ON"
                                                                << "" << 1 << "10.0.0.1:8080";
    }

    void okGivesTheChoiceToKeep() {
        QFETCH(int, savedChoice);
        QFETCH(QString, savedAddress);
        QFETCH(QString, click);
        QFETCH(QString, typed);
        QFETCH(int, choice);
        QFETCH(QString, address);
        ProxyDialog dialog(static_cast<quint8>(savedChoice), savedAddress);
        dialog.show();
        // ON is clicked first so the edit is shown before it is filled in; the row's click then
        // sets the final choice.
        QTest::mouseClick(radio(&dialog, QStringLiteral("ON")), Qt::LeftButton);
        // setText fills the edit without key events; only the value the dialog reads back matters
        // here.
        edit(&dialog)->setText(typed);
        QTest::mouseClick(radio(&dialog, click), Qt::LeftButton);
        QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.choice()), choice);
        QCOMPARE(dialog.address(), address);
    }

    // A bad address with ON: the user is told what is wrong, the dialog stays open with the
    // text selected for correction, and OK with a good one closes it.
    void badAddressIsRefusedWithAMessage() {
        ProxyDialogRunner runner;
        QString message;
        whenModal("app::ProxyDialog", [&](QWidget* dialog) {
            QTest::mouseClick(radio(dialog, QStringLiteral("ON")), Qt::LeftButton);
            edit(dialog)->setText(QStringLiteral("*.*.*.*:8080"));
            // This handler is registered inside the dialog's handler, before the OK click below
            // opens the message box.
            whenModal("QMessageBox", [&, dialog](QWidget* box) {
                message = static_cast<QMessageBox*>(box)->text();
                // Once the box has closed, the dialog selects the refused text for correction.
                whenModal(
                    "app::ProxyDialog",
                    [&](QWidget* again) {
                        QVERIFY(again->isVisible());
                        QCOMPARE(edit(again)->selectedText(), QStringLiteral("*.*.*.*:8080"));
                        edit(again)->setText(QStringLiteral("10.1.2.3:8080"));
                        QTest::keyClick(again, Qt::Key_Return);
                    },
                    [](QWidget* again) { return edit(again)->hasSelectedText(); });
                // Accepting the box hands control back to the dialog, which then selects the
                // refused text and so meets the condition above.
                static_cast<QMessageBox*>(box)->accept();
            });
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        const auto result = runner.run(nullptr, ProxyDialog::kNoProxy, QString());
        QVERIFY2(message.contains(QStringLiteral("*.*.*.*:8080")), qPrintable(message));
        QVERIFY(result);
        // 0 is ON, and the address is the corrected one entered in the final step.
        QCOMPARE(*result, (ProxyDialogRunner::Choice{0, QStringLiteral("10.1.2.3:8080")}));
    }

    // The close box and Esc apply nothing: no choice comes back.
    void closingOtherwiseGivesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close box") << false;
        QTest::newRow("Esc") << true;
    }

    void closingOtherwiseGivesNothing() {
        QFETCH(bool, escape);
        ProxyDialogRunner runner;
        bool reached = false;
        whenModal("app::ProxyDialog", [&](QWidget* dialog) {
            reached = true;
            QTest::mouseClick(radio(dialog, QStringLiteral("ON")), Qt::LeftButton);
            edit(dialog)->setText(QStringLiteral("new.test:8080"));
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        // Neither Esc nor the close box gives a result back: neither the typed new.test address
        // nor the passed-in old one.
        QVERIFY(!runner.run(nullptr, ProxyDialog::kNoProxy, QStringLiteral("old.test:1")));
        // Without this check the test would pass even if the handler had never run and no dialog
        // had been shown.
        QVERIFY(reached);
    }

    // While the dialog exists the runner says so, by signal and when asked; the dialog is gone
    // once it has closed.
    void tellsWhileTheDialogExists() {
        QWidget window;
        ProxyDialogRunner runner;
        // The spy records each openChanged emission: the test expects true when the dialog opens,
        // then false, two in all.
        QSignalSpy open(&runner, &ProxyDialogRunner::openChanged);
        bool openWhileShown = false;
        bool openWhenChosen = false;
        // At the moment chosen is emitted, the dialog must still exist and be visible, and the
        // runner must still say it is open.
        connect(&runner, &ProxyDialogRunner::chosen, this, [&] {
            const auto dialogs = window.findChildren<ProxyDialog*>();
            openWhenChosen = runner.isOpen() && open.size() == 1 && dialogs.size() == 1 &&
                             dialogs.first()->isVisible();
        });
        whenModal("app::ProxyDialog", [&](QWidget* dialog) {
            openWhileShown = runner.isOpen() && open.size() == 1 && open.at(0).at(0).toBool();
            // A second request while open starts no second dialog.
            QVERIFY(!runner.run(&window, ProxyDialog::kNoProxy, QString()));
            QCOMPARE(window.findChildren<ProxyDialog*>().size(), 1);
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        // The outer run returns a result because the handler clicked OK.
        QVERIFY(runner.run(&window, ProxyDialog::kNoProxy, QString()));
        QVERIFY(openWhileShown);
        QVERIFY(openWhenChosen);
        QVERIFY(!runner.isOpen());
        QCOMPARE(open.size(), 2);
        QCOMPARE(open.at(1).at(0).toBool(), false);
        // Once it has closed, the dialog is no longer among the window's children.
        QVERIFY(window.findChildren<ProxyDialog*>().isEmpty());
    }
};

QTEST_MAIN(ProxyDialogTest)
#include "ProxyDialogTest.moc"
