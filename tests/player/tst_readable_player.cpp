// Readable in every shipped skin (the built-in one and the sample skins of the program folder): the
// settings panel's option buttons show their text at 4.5:1 and, chosen or not, a ring that stands out
// from the panel at 3:1, measured on the pixels the window draws; the Find dialog's labels, fields,
// placeholder texts and buttons stand out from what they are drawn on at 4.5:1.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "directory/find-dialog.h"
#include "player/window/FrmFM.h"
#include "player/window/picture-box.h"
#include "tests/support/contrast.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QDirIterator>
#include <QHeaderView>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// Copies every file below `from`, subfolders included, keeping each file's path relative to
// `from`. For example, with `from` ".../Skins", the file ".../Skins/Blue/skin.ini" goes to `to` +
// "/Blue/skin.ini". The parent folder is made first because QFile::copy does not create folders.
void CopyFolder(const QString &from, const QString &to) {
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QVERIFY(QFile::copy(source, target));
    }
}

} // namespace

// The readable-colours check, run once per skin row, each time on a fresh environment and window.
class ReadablePlayerTest : public QObject {
    Q_OBJECT
private:
    // Made anew in init() and dropped in cleanup(), so no skin setting or file carries over from
    // one row to the next.
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

private slots:
    // One row per skin: the named built-in skin and the skins found in the program folder's Skins.
    void skins_data() { contrast::AddSkinRows(QStringLiteral("Spider Man"), QStringLiteral(TUNELARK_PROGRAM_DIR "/Skins")); }

    void init() {
        env = std::make_unique<TestEnvironment>();
        // The window is loaded from the environment's program folder, so the sample skins must be
        // copied there for a row's skin to be found.
        CopyFolder(QStringLiteral(TUNELARK_PROGRAM_DIR "/Skins"), env->path("Skins"));
        // A single station, so the window has a list to load; nothing in this case plays it.
        common::WriteStationFile(env->path("Player.dll"), {{"Harbour Radio", "http://127.0.0.1:9/"}});
    }
    void cleanup() {
        // The window goes before the environment it was loaded from.
        window.reset();
        env.reset();
    }

    void skins() {
        QFETCH(QString, skin);
        // Saved before load() so that Form_Load starts in this row's skin.
        common::SaveSetting(common::kApplication, "Skin", "Current", skin);
        window.load(env->programFolder());
        window->Form_Load();
        // Any message box during loading fails the row, and the first box's text is the failure
        // message.
        QVERIFY2(env->boxes.isEmpty(), qPrintable(env->boxes.value(0).text));
        window->show();
        window->PicSettings_Click();
        QVERIFY(window->PicSettingsBox->isVisible());

        // The option buttons: one rate and one mode chosen, the others not.
        window->OptSampleRate[2]->setChecked(true);
        // Index 2 is the only rate button checked, so the loop below measures both chosen and
        // unchosen rings.
        QList<QRadioButton *> options(window->OptSampleRate.begin(), window->OptSampleRate.end());
        options << window->OptRecordCard << window->OptRecordSongs;
        for (QRadioButton *option : std::as_const(options)) {
            const QByteArray name = option->text().toUtf8();
            const QPalette colours = option->palette();
            const QColor back = colours.color(QPalette::Active, QPalette::Window);
            // Only with a filled background is the palette's Window colour what is actually drawn
            // behind the text and ring.
            QVERIFY(option->autoFillBackground()); // the panel under the option is its background
            TUNELARK_VERIFY_CONTRAST("text of " + name, colours.color(QPalette::Active, QPalette::WindowText),
                                     back, contrast::kText);
            QStyleOptionButton style;
            style.initFrom(option);
            // Widget-local coordinates, the same ones the grabbed image uses.
            const QRect indicator =
                option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
            const QImage drawn = option->grab().toImage();
            QVERIFY(!indicator.isEmpty());
            // A ring: its pixels all round the indicator, not one dot.
            const int standingOut = contrast::PixelsStandingOut(drawn, indicator, back, contrast::kOutline);
            // The bar is twice the indicator's width. A 13-pixel indicator needs 26 contrasting
            // pixels, far more than a single dot.
            QVERIFY2(standingOut >= indicator.width() * 2,
                     qPrintable(QStringLiteral("the ring of %1 (%2) has %3 pixels at 3:1 on %4")
                                    .arg(option->text(), option->isChecked() ? "chosen" : "not chosen")
                                    .arg(standingOut)
                                    .arg(back.name())));
            // Both its sides stand out, left and right of the middle.
            for (const QRect &side : {QRect(indicator.left(), indicator.top(), 3, indicator.height()),
                                      QRect(indicator.right() - 2, indicator.top(), 3, indicator.height())})
                QVERIFY2(contrast::PixelsStandingOut(drawn, side, back, contrast::kOutline) > 0,
                         "the ring's sides stand out");
        }

        // The Find dialog, in the skin's colours.
        window->mnuFind_Click();
        // Set by mnuFind_Click; a null here means the menu did not open the dialog.
        directory::FindDialog *find = window->FindWindow;
        QVERIFY(find != nullptr && find->isVisible());
        find->LblStatus->setText(QStringLiteral("3 station(s) found."));
        TUNELARK_VERIFY_CONTRAST("status line",
                                 find->LblStatus->palette().color(QPalette::Active, QPalette::WindowText),
                                 find->palette().color(QPalette::Active, QPalette::Window), contrast::kText);
        // Both typed text and placeholder text are drawn on the field's Base colour, so each is
        // measured against it.
        for (QLineEdit *field : {find->TxtName, find->TxtTag, find->TxtCountry}) {
            const QPalette colours = field->palette();
            const QByteArray name = field->placeholderText().toUtf8();
            TUNELARK_VERIFY_CONTRAST("text of " + name, colours.color(QPalette::Active, QPalette::Text),
                                     colours.color(QPalette::Active, QPalette::Base), contrast::kText);
            TUNELARK_VERIFY_CONTRAST("placeholder " + name,
                                     colours.color(QPalette::Active, QPalette::PlaceholderText),
                                     colours.color(QPalette::Active, QPalette::Base), contrast::kText);
        }
        // Each button's text is measured against its own Button colour, which a skin may set per
        // button.
        for (QPushButton *button : {find->CmdSearch, find->CmdAdd, find->CmdPlay, find->CmdClose})
            TUNELARK_VERIFY_CONTRAST("button " + button->text().toUtf8(),
                                     button->palette().color(QPalette::Active, QPalette::ButtonText),
                                     button->palette().color(QPalette::Active, QPalette::Button),
                                     contrast::kText);
        // The header draws with its own palette, so its colours can differ from the list's.
        const QPalette header = find->LstFound->header()->palette();
        TUNELARK_VERIFY_CONTRAST("column headings", header.color(QPalette::Active, QPalette::ButtonText),
                                 header.color(QPalette::Active, QPalette::Button), contrast::kText);
        TUNELARK_VERIFY_CONTRAST("results", find->LstFound->palette().color(QPalette::Active, QPalette::Text),
                                 find->LstFound->palette().color(QPalette::Active, QPalette::Base),
                                 contrast::kText);
        // Closed before cleanup() resets the window that owns it.
        find->close();
    }
};

// A full QApplication is needed, because widgets are shown and grabbed as pixels.
QTEST_MAIN(ReadablePlayerTest)
#include "tst_readable_player.moc"
