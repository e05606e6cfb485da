/*
 * Routes message boxes and the program's end through replaceable handlers. A handler that is set
 * takes the request; otherwise a QMessageBox or std::quick_exit does the work. ToQt and FromQt
 * translate icons, button sets and the pressed button between the ui enums and Qt's. The recorder
 * handler appends each box to a log file and answers it with a named answer or the set's first
 * button.
 */
#include "platform/ui/message-box.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdlib>

namespace ui {

namespace {

// As a function-local static, the handler is made at the first call, so installing or calling
// works even during other statics' initialisation.
BoxHandler &CurrentBoxHandler() {
    static BoxHandler handler;
    return handler;
}

EndHandler &CurrentEndHandler() {
    static EndHandler handler;
    return handler;
}

QMessageBox::Icon ToQt(Icon icon) {
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The Qt buttons of a set, and the answer of its first button, which the recorder gives when no
// answer is named.
struct ButtonSet {
    QMessageBox::StandardButtons qt;
    Answer first;
};

ButtonSet ToQt(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, Answer::Ok};
    case Buttons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, Answer::Yes};
    case Buttons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Answer::Yes};
    case Buttons::RetryCancel:
        return {QMessageBox::Retry | QMessageBox::Cancel, Answer::Retry};
    case Buttons::OkOnly:
        break;
    }
    return {QMessageBox::Ok, Answer::Ok};
}

// Any value not listed, Ok included, maps to Answer::Ok.
Answer FromQt(int pressed) {
    switch (pressed) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return Answer::Ok;
    }
}

// These arrays follow the enum declaration order, so an enum's int value indexes its name, and
// AnswerNamed casts an index back to Answer.
const char *const kIconNames[] = {"None", "Critical", "Question", "Exclamation", "Information"};
const char *const kButtonNames[] = {"OkOnly", "OkCancel", "YesNo", "YesNoCancel", "RetryCancel"};
const char *const kAnswerNames[] = {"Ok", "Cancel", "Yes", "No", "Retry"};

// The match ignores case, so "retry" gives Retry; an empty or unknown name gives `fallback`.
Answer AnswerNamed(const QString &name, Answer fallback) {
    for (int i = 0; i < 5; ++i)
        if (name.compare(QLatin1String(kAnswerNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<Answer>(i);
    return fallback;
}

} // namespace

Answer MessageBox(const QString &text, Icon icon, Buttons buttons, const QString &title) {
    const BoxRequest request{text, icon, buttons, title};
    if (CurrentBoxHandler())
        return CurrentBoxHandler()(request);
    // CR LF becomes LF for display.
    QMessageBox box(ToQt(icon), title, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    ToQt(buttons).qt);
    return FromQt(box.exec());
}

void EndProgram(int exitCode) {
    // An installed handler replaces the exit completely, and control comes back to the caller.
    if (CurrentEndHandler()) {
        CurrentEndHandler()(exitCode);
        return;
    }
    // The system ends at once: no window stays open and nothing more runs but what was registered
    // with std::at_quick_exit (the one-copy lock is given back).
    std::fflush(nullptr);
    std::quick_exit(exitCode);
}

void InstallMessageBoxHandler(BoxHandler handler) { CurrentBoxHandler() = std::move(handler); }

void InstallEndProgramHandler(EndHandler handler) { CurrentEndHandler() = std::move(handler); }

void InstallRecorderFromEnvironment() {
    const QString logPath = qEnvironmentVariable("TUNELARK_MESSAGE_LOG");
    // An unset or empty variable leaves the handlers as they are.
    if (logPath.isEmpty())
        return;
    const QString answer = qEnvironmentVariable("TUNELARK_MESSAGE_ANSWER");
    InstallMessageBoxHandler([logPath, answer](const BoxRequest &request) {
        QFile log(logPath);
        // A log that cannot be opened gets no line, but the box is still answered.
        if (log.open(QIODevice::Append)) {
            const QString line =
                QStringList{QLatin1String(kIconNames[int(request.icon)]),
                            QLatin1String(kButtonNames[int(request.buttons)]), request.title,
                            QString(request.text).replace(QLatin1String("\r\n"), QLatin1String("\\n"))}
                    .join(QLatin1Char('\t'));
            log.write(line.toUtf8() + '\n');
        }
        // With no answer named, the set's first button is given; for example, YesNoCancel answers
        // Yes.
        return AnswerNamed(answer, ToQt(request.buttons).first);
    });
}

} // namespace ui
