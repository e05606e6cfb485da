/*
 * Forwards the MPRIS D-Bus calls and property reads to Mpris: reads ask Mpris for its current
 * values, and methods run the matching function from Mpris's hooks. Unset hooks turn a call into
 * nothing, and Seek, SetPosition and the Volume setter check their input before a hook runs.
 */
#include "platform/dbus/mpris-adaptors.h"

#include "platform/dbus/mpris.h"

#include <algorithm>
#include <cmath>

namespace platform::dbus {

namespace {

// A hook left empty turns the D-Bus call into a no-op instead of a failure.
void Call(const std::function<void()> &hook) {
    if (hook)
        hook();
}

} // namespace

MprisRootAdaptor::MprisRootAdaptor(Mpris *mpris) : QDBusAbstractAdaptor(mpris), m_mpris(mpris) {}

QString MprisRootAdaptor::desktopEntry() const { return m_mpris->desktopEntry(); }
void MprisRootAdaptor::Raise() { Call(m_mpris->hooks().raise); }
void MprisRootAdaptor::Quit() { Call(m_mpris->hooks().quit); }

MprisPlayerAdaptor::MprisPlayerAdaptor(Mpris *mpris) : QDBusAbstractAdaptor(mpris), m_mpris(mpris) {}

QString MprisPlayerAdaptor::playbackStatus() const { return m_mpris->playbackStatus(); }
QVariantMap MprisPlayerAdaptor::metadata() const { return m_mpris->metadata(); }
double MprisPlayerAdaptor::volume() const { return m_mpris->volume(); }
bool MprisPlayerAdaptor::canGo() const { return m_mpris->canGo(); }
bool MprisPlayerAdaptor::canPause() const { return m_mpris->canPause(); }
bool MprisPlayerAdaptor::canSeek() const { return m_mpris->canSeek(); }
qlonglong MprisPlayerAdaptor::position() const { return m_mpris->position(); }

void MprisPlayerAdaptor::setVolume(double volume) {
    // A NaN volume is ignored, since clamping it would not give a number.
    if (!m_mpris->hooks().setVolume || std::isnan(volume))
        return;
    // MPRIS allows values above 1 and below 0; the volume bar ends at 0 and 100.
    m_mpris->hooks().setVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

void MprisPlayerAdaptor::Play() { Call(m_mpris->hooks().play); }
void MprisPlayerAdaptor::Pause() { Call(m_mpris->hooks().pause); }
void MprisPlayerAdaptor::PlayPause() { Call(m_mpris->hooks().playPause); }
void MprisPlayerAdaptor::Stop() { Call(m_mpris->hooks().stop); }
void MprisPlayerAdaptor::Next() { Call(m_mpris->hooks().next); }
void MprisPlayerAdaptor::Previous() { Call(m_mpris->hooks().previous); }

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    // Both the CanSeek state and the hook must be there; the offset goes on unchanged, in
    // microseconds as MPRIS gives it.
    if (m_mpris->canSeek() && m_mpris->hooks().seek)
        m_mpris->hooks().seek(offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &track, qlonglong position) {
    // A request made for a track that has since ended is stale.
    const QVariant current = m_mpris->metadata().value(QStringLiteral("mpris:trackid"));
    // The track path must equal the current mpris:trackid from metadata, so a request made against
    // an earlier track is dropped.
    if (!m_mpris->canSeek() || !m_mpris->hooks().setPosition || position < 0 ||
        track != current.value<QDBusObjectPath>())
        return;
    m_mpris->hooks().setPosition(position);
}

} // namespace platform::dbus
