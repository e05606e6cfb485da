#pragma once
// A second null sink on the test sound server (scripts/services/pulseaudio.sh makes the first) for as
// long as this lives: an output the player can be moved to, recorded through its monitor.

#include <QProcess>
#include <QString>
#include <QStringList>

class SecondSink {
public:
    static inline const QString kName = QStringLiteral("tunelark_second");
    static inline const QString kDescription = QStringLiteral("Second-Sink");

    SecondSink() {
        m_module = Pactl({"load-module", "module-null-sink", "sink_name=" + kName,
                          "sink_properties=device.description=" + kDescription});
    }
    ~SecondSink() { remove(); }
    SecondSink(const SecondSink &) = delete;
    SecondSink &operator=(const SecondSink &) = delete;

    bool loaded() const { return !m_module.isEmpty(); }
    // Takes the sink away, as when headphones are unplugged.
    void remove() {
        if (!m_module.isEmpty())
            Pactl({"unload-module", m_module});
        m_module.clear();
    }

private:
    // What pactl printed; empty when it failed.
    static QString Pactl(const QStringList &arguments) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), arguments);
        if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit ||
            pactl.exitCode() != 0)
            return QString();
        return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    }

    QString m_module;
};
