// A trapped run-time error is shown as one box with its description, the critical icon and the
// programs' title, except "Division by zero", which is never shown.

#include "common/runtime-error.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"

#include <QtTest>
#include <stdexcept>

// Each case runs with a message-box handler that records every box asked for instead of showing
// it, so the test sees exactly what the error path would put on screen.
class ErrorBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        boxes.clear();
        // Each request is kept and answered Ok at once, so nothing waits for a user; init runs
        // before every data row, so the list starts empty for each one.
        ui::InstallMessageBoxHandler([this](const ui::BoxRequest &box) {
            boxes.append(box);
            return ui::Answer::Ok;
        });
    }
    // An empty handler is put back after each case, so the recording handler is only used inside
    // one case.
    void cleanup() { ui::InstallMessageBoxHandler({}); }

    void showsTheDescriptionOfWhatWasThrown_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("shown");
        // Kind 0 throws common::RuntimeError with number 9, kind 1 a std::runtime_error; only the
        // exact text "Division by zero" expects no box, and the case and trailing-blank rows show
        // that the match is exact.
        QTest::newRow("run-time error") << 0 << "Subscript out of range" << true;
        QTest::newRow("run-time error, not ASCII") << 0 << "Café – Ünïcödé" << true;
        QTest::newRow("division by zero") << 0 << "Division by zero" << false;
        QTest::newRow("other case") << 0 << "division by zero" << true;
        QTest::newRow("trailing blank") << 0 << "Division by zero " << true;
        QTest::newRow("standard exception") << 1 << "bad thing" << true;
    }
    void showsTheDescriptionOfWhatWasThrown() {
        QFETCH(int, kind);
        QFETCH(QString, description);
        QFETCH(bool, shown);
        ui::RunShowingErrors([&] {
            if (kind == 0)
                throw common::RuntimeError(9, description, QStringLiteral("FrmFM"));
            throw std::runtime_error(description.toStdString());
        });
        QCOMPARE(boxes.size(), shown ? 1 : 0);
        // A suppressed error shows no box, so there is nothing more to check.
        if (!shown)
            return;
        QCOMPARE(boxes[0].text, description);
        QCOMPARE(boxes[0].icon, ui::Icon::Critical);
        QCOMPARE(boxes[0].title, ui::kErrorTitle);
    }

private:
    QList<ui::BoxRequest> boxes;
};

// QTEST_MAIN makes a full application object, which the shown boxes may need.
QTEST_MAIN(ErrorBoxTest)
#include "error-box-test.moc"
