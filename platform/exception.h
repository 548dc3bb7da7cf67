#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace platform {

// The base of the errors that handlers may raise; the guard around every handler shows it in
// the application's exception display.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

}  // namespace platform
