#pragma once
// Texts put into systemd unit files (systemd.syntax, systemd.service), escaped so that whatever they
// hold (quotes, "%", "$", backslashes, blanks, line breaks) stays one value of the line it is put in.

#include <QString>
#include <QStringList>

namespace platform::schedule {

// A free text for a setting that takes the rest of its line (Description=): control characters become
// blanks and "%" is doubled, so no specifier is expanded and no new line or setting begins.
QString LineValue(const QString &text);

// A command line for ExecStart=: the program, then its arguments, each double-quoted, with C escapes
// for backslashes, quotes and control characters and "%" doubled against specifiers; "$" is doubled in
// the arguments against variable expansion. systemd refuses a program path with quotes, backslashes or
// control characters: such a path is handed to /usr/bin/env as its first argument.
QString CommandLine(const QStringList &words);

// One "NAME=value" assignment of Environment=, quoted as CommandWord does but with "$" left as it is
// (Environment= expands no variables).
QString EnvironmentAssignment(const QString &name, const QString &value);

} // namespace platform::schedule
