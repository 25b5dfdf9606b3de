// The window tests' dialog answerer: an answer reaches the dialog it was queued
// for and does there what it says, whatever the state the dialog is in when the
// answer runs.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <vector>

#include "app/qt_text.h"
#include "app_test_support.h"
#include "test_support.h"

namespace aerotally {

class DialogAnswererTest : public QObject {
    Q_OBJECT

private slots:
    void aFileIsChosenWhetherOrNotTheNameBoxHasTheFocus_data() {
        QTest::addColumn<bool>("focusFirst");
        QTest::newRow("as soon as the dialog is shown") << false;
        QTest::newRow("once its name box has the focus") << true;
    }

    void aFileIsChosenWhetherOrNotTheNameBoxHasTheFocus() {
        QFETCH(bool, focusFirst);
        const testing::TempDir dir;
        QWidget owner;
        owner.show();
        testing::DialogAnswerer answers;
        answers.Then([&](QWidget* dialog) {
            if (focusFirst) QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
            answers.ChooseFile(dialog, dir / "chosen.log");
        });
        const QString chosen = QFileDialog::getSaveFileName(&owner, QStringLiteral("Export"), QString(),
                                                            QStringLiteral("Logdateien (*.log)"));
        QCOMPARE(QDir::toNativeSeparators(chosen), app::FromPath(dir / "chosen.log"));
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.unexpected(), 0);
    }

    // The next answer is for the next dialog, never a second try at the same one.
    void aDialogItsAnswerLeavesOpenIsRejectedAndCounted() {
        testing::DialogAnswerer answers;
        answers.Then([](QWidget*) {});
        answers.ThenConfirmMessage();
        QMessageBox first(QMessageBox::NoIcon, QStringLiteral("aeroTALLY"), QStringLiteral("first"));
        QCOMPARE(first.exec(), int(QMessageBox::Rejected));
        QCOMPARE(answers.unexpected(), 1);
        QVERIFY(!answers.allAnswered());

        QMessageBox::information(nullptr, QStringLiteral("aeroTALLY"), QStringLiteral("second"));
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.messages(), std::vector<QString>{QStringLiteral("second")});
        QCOMPARE(answers.unexpected(), 1);
    }
};

}  // namespace aerotally

QTEST_MAIN(aerotally::DialogAnswererTest)
#include "dialog_answerer_test.moc"
