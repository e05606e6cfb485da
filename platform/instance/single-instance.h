#pragma once
// Second-copy detection, per user: a lock file beside the user's settings. The lock goes when the copy
// holding it ends, also when it ends at once (ui::EndProgram, through std::quick_exit); a copy that
// crashed or was killed leaves its lock behind, which blocks no later start (the lock names a process
// that no longer runs) but costs that start the check.

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform::instance {

class SingleInstance {
public:
    // Takes the lock named `name`; check isFirst() afterwards. The lock is held while this object lives
    // or until the program ends. One object a process.
    explicit SingleInstance(const QString &name);
    ~SingleInstance();
    bool isFirst() const { return m_isFirst; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_isFirst = false;
};

} // namespace platform::instance
