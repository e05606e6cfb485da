/*
 * Implements "stations search". QueryOf turns the parsed arguments into a DirectoryQuery and
 * validates --country and --limit. Search blocks on a local event loop until DirectorySearch
 * reports. SearchStations then either prints one tab-separated line per station or merges the
 * stations into a program folder's station list. A directory error becomes a BadInput failure
 * before anything is printed or written. StationSearchSubcommand registers the handler together
 * with its help text and the four named options it accepts.
 */
#include "cli/station-search-command.h"

#include "cli/station-file-access.h"
#include "directory/directory-search.h"

#include <QDir>
#include <QEventLoop>
#include <algorithm>

namespace cli {

namespace {

// The file of a program folder that holds its station list.
const QString kStationFileName = QStringLiteral("Player.dll");

CliError UsageError(const QString &problem) { return CliError{kExitUsage, problem}; }

directory::DirectoryQuery QueryOf(const ParsedCommand &command) {
    directory::DirectoryQuery query;
    // The positional argument may be empty, which the help text gives as matching any name; blanks
    // at the ends are dropped.
    query.name = command.positional[0].trimmed();
    query.tag = command.options.value(QStringLiteral("tag")).trimmed();
    query.countryCode = command.options.value(QStringLiteral("country")).trimmed();
    // Only ASCII letters count; the unicode() < 0x80 test refuses letters such as "é". Case is
    // kept as typed, so "in" passes as it is.
    const bool twoLetters = query.countryCode.size() == 2 &&
                            std::all_of(query.countryCode.cbegin(), query.countryCode.cend(),
                                        [](QChar c) { return c.isLetter() && c.unicode() < 0x80; });
    if (!query.countryCode.isEmpty() && !twoLetters)
        throw UsageError(QStringLiteral("--country takes a two-letter country code such as IN, not '%1'.")
                             .arg(query.countryCode));
    // When --limit is absent, query.limit keeps the value DirectoryQuery starts with.
    if (command.options.contains(QStringLiteral("limit"))) {
        bool number = false;
        query.limit = command.options.value(QStringLiteral("limit")).toInt(&number);
        // "abc" fails the number flag, "0" fails the lower bound and anything above
        // kMaxSearchLimit fails the upper one; all are usage errors.
        if (!number || query.limit < 1 || query.limit > directory::kMaxSearchLimit)
            throw UsageError(
                QStringLiteral("--limit takes a whole number from 1 to %1.").arg(directory::kMaxSearchLimit));
    }
    return query;
}

// Waits for the search, the event loop running meanwhile.
directory::SearchResult Search(const directory::DirectoryQuery &query) {
    directory::SearchResult result;
    QEventLoop loop;
    // The loop is the context of the connection, and result is copied before quit, so loop.exec()
    // returns with the found stations or the error.
    const directory::DirectorySearch search(query);
    QObject::connect(&search, &directory::DirectorySearch::finished, &loop,
                     [&](const directory::SearchResult &found) {
                         result = found;
                         loop.quit();
                     });
    loop.exec();
    return result;
}

int SearchStations(const ParsedCommand &command) {
    const directory::DirectoryQuery query = QueryOf(command);
    const directory::SearchResult result = Search(query);
    if (!result.error.isEmpty())
        throw BadInput(result.error);
    // --add replaces the listing: only the count of added stations is printed.
    if (command.options.contains(QStringLiteral("add"))) {
        const QString folder = command.options.value(QStringLiteral("add"));
        // The path goes through MergeIntoStationFile, so a FOLDER that is the tool's own is
        // redirected like any Player.dll path there, and known addresses are skipped.
        MergeIntoStationFile(QDir(folder).filePath(kStationFileName), directory::ToStations(result.stations));
        return kExitOk;
    }
    for (const directory::DirectoryStation &station : result.stations)
        WriteOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                     .arg(station.name, station.address, station.countryCode, station.codec)
                     .arg(station.bitrate));
    return kExitOk;
}

} // namespace

Subcommand StationSearchSubcommand() {
    // In order: the name, the usage, the summary, the help text with the limit filled in, one
    // positional argument, no value option, the handler, a flag, and the options allowed.
    return Subcommand{
        QStringLiteral("search"),
        QStringLiteral("TEXT [--tag T] [--country CC] [--limit N] [--add FOLDER]"),
        QStringLiteral("Find stations in the community radio directory."),
        QStringLiteral("Searches the community radio directory (radio-browser.info) for stations whose name\n"
                       "contains TEXT (\"\" for any name), with the tag T (a genre such as jazz) and in the\n"
                       "country CC (two letters, such as IN), and prints at most N of them (default 100,\n"
                       "at most %1), the most listened first, one a line: name, address, country code,\n"
                       "codec and bitrate in kbit/s (0 when unknown), separated by tabs. Stations the\n"
                       "directory found broken are left out.\n"
                       "With --add FOLDER, the stations found are added to the station list of the program\n"
                       "FOLDER (its Player.dll, created when absent) instead, as \"import\" adds them: a\n"
                       "station whose address is already in the list is left out, and so is a second entry\n"
                       "with the same address. Prints the number of stations added.\n"
                       "The directory's servers are tried one after another until one answers, each within\n"
                       "30 seconds; answers larger than 4 MiB are refused. When none answers, or its answer\n"
                       "cannot be read, the command fails and writes nothing. TUNELARK_DIRECTORY_URL names\n"
                       "other servers (base URLs separated by blanks or commas).\n")
            .arg(directory::kMaxSearchLimit),
        1,
        QString(),
        SearchStations,
        false,
        {QStringLiteral("tag"), QStringLiteral("country"), QStringLiteral("limit"), QStringLiteral("add")}};
}

} // namespace cli
