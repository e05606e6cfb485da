/*
 * Translates errno values into Winsock-style numeric error codes and keeps a last error per
 * thread. Socket code can then report failures with those codes.
 */
#include "platform/sockets/winsock-codes.h"

#include <cerrno>

namespace platform::sockets {

namespace {
// Each thread sees only the code it set itself, starting at 0.
thread_local int t_lastError = 0;
} // namespace

// Several errno values fold into one code: EACCES and EPERM both give 10013, ENOBUFS and ENOMEM
// give 10055, ESHUTDOWN and EPIPE give 10058. Any errno not listed, 0 included, gives
// WsaSystemCallFailure rather than passing through.
int FromErrno(int error) {
    switch (error) {
    case EINTR:
        return 10004;
    case EACCES:
    case EPERM:
        return 10013;
    case EFAULT:
        return 10014;
    case EINVAL:
        return 10022;
    case EMFILE:
    case ENFILE:
        return 10024;
    case EAGAIN:
        return 10035;
    case EINPROGRESS:
        return 10036;
    case EALREADY:
        return 10037;
    case ENOTSOCK:
    case EBADF:
        return 10038;
    case EDESTADDRREQ:
        return 10039;
    case EMSGSIZE:
        return 10040;
    case EPROTOTYPE:
        return 10041;
    case ENOPROTOOPT:
        return 10042;
    case EPROTONOSUPPORT:
        return 10043;
    case ESOCKTNOSUPPORT:
        return 10044;
    case EOPNOTSUPP:
        return 10045;
    case EPFNOSUPPORT:
        return 10046;
    case EAFNOSUPPORT:
        return 10047;
    case EADDRINUSE:
        return 10048;
    case EADDRNOTAVAIL:
        return 10049;
    case ENETDOWN:
        return 10050;
    case ENETUNREACH:
        return 10051;
    case ENETRESET:
        return 10052;
    case ECONNABORTED:
        return 10053;
    case ECONNRESET:
        return 10054;
    case ENOBUFS:
    case ENOMEM:
        return 10055;
    case EISCONN:
        return 10056;
    case ENOTCONN:
        return 10057;
    case ESHUTDOWN:
    case EPIPE:
        return 10058;
    case ETIMEDOUT:
        return 10060;
    case ECONNREFUSED:
        return 10061;
    case EHOSTDOWN:
        return 10064;
    case EHOSTUNREACH:
        return 10065;
    default:
        return WsaSystemCallFailure;
    }
}

// Reads the calling thread's copy only; a code set on another thread is not seen here.
int LastError() { return t_lastError; }

void SetLastError(int code) { t_lastError = code; }

} // namespace platform::sockets
