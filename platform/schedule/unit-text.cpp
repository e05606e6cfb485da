/*
 * Escapes text for systemd unit files with one quoting helper that copies, escapes or doubles each
 * character, so the result stays a single quoted word. CommandLine quotes the first word as the
 * program and every later word as an argument with "$" doubled. LineValue leaves its text unquoted
 * but flattens line breaks into blanks.
 */
#include "platform/schedule/unit-text.h"

#include <algorithm>

namespace platform::schedule {

namespace {

QString Quoted(const QString &text, bool doubleDollars) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            quoted += u'\\' + QString(c);
        else if (c == u'%')
            quoted += QStringLiteral("%%");
        else if (c == u'$' && doubleDollars)
            quoted += QStringLiteral("$$");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            quoted += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + u'"';
}

bool IsRefusedInProgramPath(QChar c) {
    return c == u'"' || c == u'\'' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

} // namespace

QString LineValue(const QString &text) {
    QString value;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            value += u' ';
        else if (c == u'%')
            value += QStringLiteral("%%");
        else
            value += c;
    }
    // Trimming after the replacement also drops the blanks that leading or trailing line breaks
    // turned into.
    return value.trimmed();
}

QString CommandLine(const QStringList &words) {
    QStringList quoted;
    for (const QString &word : words) {
        if (!quoted.isEmpty())
            quoted << Quoted(word, true);
        else if (std::any_of(word.cbegin(), word.cend(), IsRefusedInProgramPath))
            quoted << Quoted(QStringLiteral("/usr/bin/env"), false) << Quoted(word, true);
        else
            quoted << Quoted(word, false); // the program's path is taken as it is, "$" included
    }
    return quoted.join(u' ');
}

QString EnvironmentAssignment(const QString &name, const QString &value) {
    return Quoted(name + u'=' + value, false);
}

} // namespace platform::schedule
