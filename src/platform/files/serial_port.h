#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace tavelorn {

/// A serial line, such as that of a bar-code reader.
class SerialPort {
public:
    /// `received` runs from the event loop with the text that has come since the last time. It must not
    /// throw.
    explicit SerialPort(std::function<void(const QString&)> received);
    /// `lost` runs once when the device goes away while open, as when a reader is unplugged, with the
    /// system's words for it; the port is closed by then.
    void onLost(std::function<void(const QString&)> lost) { lost_ = std::move(lost); }
    ~SerialPort();

    /// The device of a port's number, from 1: what the link COM1 in the start folder leads to, which serves
    /// for a USB adapter, or else the computer's own first port.
    static QString deviceOf(int number);

    /// By the system's name for it: "ttyUSB0", "/dev/ttyS0". The settings are the speed, the parity (N, E, O,
    /// M or S), the data bits and the stop bits; one that is left empty is as in the default. Throws Error.
    void open(const QString& device, const QString& settings = "9600,N,8,1");
    /// Throws Error.
    void send(const QByteArray& bytes);
    void close();
    bool isOpen() const;

private:
    std::unique_ptr<QSerialPort> port_;
    std::function<void(const QString&)> lost_;
};

} // namespace tavelorn
