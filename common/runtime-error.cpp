/*
 * Builds RuntimeError values and maps the classic run-time error numbers to their wording.
 * fromNumber looks up the description through ErrorDescription, so a caller needs only the number
 * and, optionally, a source.
 */
#include "common/runtime-error.h"

#include <utility>

namespace common {

// m_what is built from m_description, which works only because m_what is declared after it:
// members initialise in declaration order, and moving m_what earlier would read an unconstructed
// string.
RuntimeError::RuntimeError(int number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_what(m_description.toStdString()) {}

RuntimeError RuntimeError::fromNumber(int number, const QString &source) {
    return RuntimeError(number, ErrorDescription(number), source);
}

QString ErrorDescription(int number) {
    switch (number) {
    case ErrInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case ErrOverflow:
        return QStringLiteral("Overflow");
    case ErrOutOfMemory:
        return QStringLiteral("Out of memory");
    case ErrSubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case ErrDivisionByZero:
        return QStringLiteral("Division by zero");
    case ErrTypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrBadFileNameOrNumber:
        return QStringLiteral("Bad file name or number");
    case ErrFileNotFound:
        return QStringLiteral("File not found");
    case ErrFileAlreadyOpen:
        return QStringLiteral("File already open");
    case ErrDeviceIO:
        return QStringLiteral("Device I/O error");
    case ErrDiskFull:
        return QStringLiteral("Disk full");
    case ErrInputPastEndOfFile:
        return QStringLiteral("Input past end of file");
    case ErrPermissionDenied:
        return QStringLiteral("Permission denied");
    case ErrPathFileAccess:
        return QStringLiteral("Path/File access error");
    case ErrPathNotFound:
        return QStringLiteral("Path not found");
    case ErrInvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    // Any number not listed, including 0 or a negative one, gets the generic text, so fromNumber
    // always has a description.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace common
