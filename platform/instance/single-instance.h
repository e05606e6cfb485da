#pragma once
// Second-copy detection, per user: a lock on a file beside the user's settings. The lock goes with the
// copy holding it, however it ends: the system lets go of it with the process. A copy that ends by
// itself (closing, ui::EndProgram through std::quick_exit) also removes the file; one that crashed
// or was killed leaves it behind, unlocked, and blocks nothing. Taking the lock writes nothing to the
// disk, so a start does not wait for it.

#include <QString>

namespace platform::instance {

class SingleInstance {
public:
    // Takes the lock named `name`; check isFirst() afterwards. The lock is held while this object lives
    // or until the program ends. One object a process.
    explicit SingleInstance(const QString &name);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;
    bool isFirst() const { return m_isFirst; }

private:
    bool m_isFirst = false;
};

} // namespace platform::instance
