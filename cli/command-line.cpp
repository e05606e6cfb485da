/*
 * Turns the CommandGroup and Subcommand tables into a parsed run of one subcommand. RunGroup picks
 * the subcommand named by the first argument, or takes the only unnamed one of a group that is a
 * command itself. RunSubcommand then builds a QCommandLineParser from that subcommand's value
 * option, further options and flags, checks the argument count and the required value, and calls
 * its run with a ParsedCommand. A CliError or any std::exception thrown on the way is caught there
 * and becomes one stderr line and an exit code. Help goes to stdout with exit 0; usage problems go
 * to stderr with exit 2.
 */
#include "cli/command-line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

namespace cli {

namespace {

// Writes the bytes exactly as given and adds no line end, so every caller's text must carry its
// own "\n".
void WriteBytes(std::FILE *stream, const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Empty parts are dropped so that no double spaces are left. For example, group "encode" with an
// unnamed subcommand and synopsis "WAV MP3" gives "tunelark-cli encode WAV MP3".
QString UsageLine(const CommandGroup &group, const Subcommand &subcommand) {
    QStringList parts{kToolName, group.name, subcommand.name, subcommand.synopsis};
    parts.removeAll(QString());
    return parts.join(u' ');
}

// Such a group has exactly one subcommand, with an empty name; RunGroup hands it every argument
// without looking for a subcommand name.
bool IsCommandItself(const CommandGroup &group) {
    return group.subcommands.size() == 1 && group.subcommands.first().name.isEmpty();
}

// The usage line, a blank line, then the subcommand's details, which end with their own line
// break.
QString SubcommandHelp(const CommandGroup &group, const Subcommand &subcommand) {
    return QStringLiteral("Usage: %1\n\n%2").arg(UsageLine(group, subcommand), subcommand.details);
}

// Parses a subcommand's arguments; nothing when help was asked for.
std::optional<ParsedCommand> ParseArguments(const QString &usageLine, const Subcommand &subcommand,
                                            const QStringList &arguments) {
    // Usage errors are thrown rather than returned, so RunSubcommand's catch reports them with
    // exit 2 and the usage line appended.
    const auto usageError = [&usageLine](const QString &problem) {
        return CliError{kExitUsage, QStringLiteral("%1 Usage: %2").arg(problem, usageLine)};
    };
    QCommandLineParser parser;
    // Every subcommand accepts -h/--help. Help is checked before the argument count, so "schedule
    // add --help" prints help even though STATION is missing.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    const bool hasValueOption = !subcommand.valueOption.isEmpty();
    // Registered with a value name, so the parser rejects the option when no value follows it.
    if (hasValueOption)
        parser.addOption(QCommandLineOption(subcommand.valueOption, QString(), QStringLiteral("VALUE")));
    for (const QString &option : subcommand.furtherOptions)
        parser.addOption(QCommandLineOption(option, QString(), QStringLiteral("VALUE")));
    for (const QString &flag : subcommand.flags)
        parser.addOption(QCommandLineOption(flag));
    // QCommandLineParser takes the program name as its first entry, hence kToolName in front.
    // Unknown options and missing values fail here.
    if (!parser.parse(QStringList{kToolName} + arguments))
        throw usageError(parser.errorText());
    if (parser.isSet(help))
        return std::nullopt;
    ParsedCommand parsed{parser.positionalArguments(), QString(), {}, {}};
    // The count must match exactly. For example, "schedule remove" with no ID gives "Expected 1
    // argument(s), got 0."
    if (parsed.positional.size() != subcommand.positionalCount)
        throw usageError(QStringLiteral("Expected %1 argument(s), got %2.")
                             .arg(subcommand.positionalCount)
                             .arg(parsed.positional.size()));
    if (hasValueOption) {
        // When the option is optional and left out, parser.value gives an empty string, so
        // parsed.value is empty.
        if (!parser.isSet(subcommand.valueOption) && !subcommand.valueOptional)
            throw usageError(QStringLiteral("Option '--%1' is required.").arg(subcommand.valueOption));
        parsed.value = parser.value(subcommand.valueOption);
    }
    // Only options that were given enter the map, so a subcommand uses contains() to tell a
    // left-out option from an empty one.
    for (const QString &option : subcommand.furtherOptions)
        if (parser.isSet(option))
            parsed.options.insert(option, parser.value(option));
    for (const QString &flag : subcommand.flags)
        if (parser.isSet(flag))
            parsed.flags << flag;
    return parsed;
}

// A null result from parsing means help was asked for. It is printed, and run is never called.
int RunSubcommand(const CommandGroup &group, const Subcommand &subcommand, const QStringList &arguments) {
    try {
        const auto parsed = ParseArguments(UsageLine(group, subcommand), subcommand, arguments);
        if (!parsed) {
            WriteOut(SubcommandHelp(group, subcommand));
            return kExitOk;
        }
        return subcommand.run(*parsed);
    } catch (const CliError &error) {
        // The message is passed through OnOneLine so the report stays one stderr line after the
        // tool's name.
        WriteErr(QStringLiteral("%1: %2\n").arg(kToolName, OnOneLine(error.message)));
        return error.exitCode;
    } catch (const std::exception &error) {
        WriteErr(QStringLiteral("%1: %2\n").arg(kToolName, OnOneLine(QString::fromUtf8(error.what()))));
        return kExitBadInput;
    }
}

} // namespace

void WriteOut(const QString &text) { WriteBytes(stdout, text.toUtf8()); }
void WriteOutBytes(const QByteArray &bytes) { WriteBytes(stdout, bytes); }
void WriteErr(const QString &text) { WriteBytes(stderr, text.toUtf8()); }

bool IsHelpRequest(const QString &argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// The first column is padded to the longest "name synopsis". For example, "list " (5 characters,
// empty synopsis) and "remove ID" (9) both take 9 columns, so the summaries line up.
QString GroupHelp(const CommandGroup &group) {
    QStringList synopses;
    qsizetype width = 0;
    for (const Subcommand &subcommand : group.subcommands) {
        synopses << subcommand.name + u' ' + subcommand.synopsis;
        width = std::max(width, synopses.last().size());
    }
    QString text = QStringLiteral("Usage: %1 %2 SUBCOMMAND [ARGUMENTS]\n\n%3\n\nSubcommands:\n")
                       .arg(kToolName, group.name, group.summary);
    for (qsizetype i = 0; i < synopses.size(); ++i)
        text +=
            QStringLiteral("  %1  %2\n").arg(synopses[i].leftJustified(width), group.subcommands[i].summary);
    // These three statuses are the values of ExitCode.
    text += QStringLiteral("\nRun '%1 %2 SUBCOMMAND --help' for details.\n"
                           "Exit status: 0 on success, 1 for bad input, 2 for wrong arguments.\n")
                .arg(kToolName, group.name);
    return text;
}

// A group that is a command itself is dispatched first, so its empty arguments and --help go to
// the subcommand's own parser. Otherwise: no arguments prints the help to stderr with exit 2; a
// help request prints it to stdout with exit 0; an unknown name prints an error and the help with
// exit 2.
int RunGroup(const CommandGroup &group, const QStringList &arguments) {
    if (IsCommandItself(group))
        return RunSubcommand(group, group.subcommands.first(), arguments);
    if (arguments.isEmpty()) {
        WriteErr(GroupHelp(group));
        return kExitUsage;
    }
    if (IsHelpRequest(arguments.first())) {
        WriteOut(GroupHelp(group));
        return kExitOk;
    }
    // The match is exact and case-sensitive, and the first subcommand with that name wins.
    const auto subcommand = std::find_if(
        group.subcommands.cbegin(), group.subcommands.cend(),
        [&arguments](const Subcommand &candidate) { return candidate.name == arguments.first(); });
    if (subcommand == group.subcommands.cend()) {
        WriteErr(QStringLiteral("%1: unknown %2 subcommand '%3'.\n\n")
                     .arg(kToolName, group.name, arguments.first()) +
                 GroupHelp(group));
        return kExitUsage;
    }
    // The subcommand name is dropped, so the subcommand's parser sees only its own arguments.
    return RunSubcommand(group, *subcommand, arguments.mid(1));
}

} // namespace cli
