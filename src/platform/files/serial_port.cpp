/*
 * Passes data between a serial device and its owner: bytes that arrive are decoded from code page
 * 1250 and handed to a callback, and bytes to send go out unchanged. Opening closes the port
 * first, then applies the name and the line settings, and only then opens it, so bad settings
 * leave it closed. Loss of the device takes its own path: the error signal queues a call that
 * closes the port and then tells the owner.
 */
#include "platform/files/serial_port.h"

#include "platform/files/paths.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"

#include <QFileInfo>
#include <QSerialPort>

#include <map>

namespace tavelorn {
namespace {

void configure(QSerialPort& port, const QString& settings) {
    static const std::map<QString, QSerialPort::Parity> parities{{"N", QSerialPort::NoParity},
                                                                 {"E", QSerialPort::EvenParity},
                                                                 {"O", QSerialPort::OddParity},
                                                                 {"M", QSerialPort::MarkParity},
                                                                 {"S", QSerialPort::SpaceParity}};
    static const std::map<QString, QSerialPort::StopBits> stops{
        {"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}};

    // One comma-separated piece, trimmed and in capitals; a missing or empty one gives the usual
    // value. "19200,,7" is thus read as 19200, N, 7 and 1.
    const auto piece = [&](int index, const QString& usual) {
        const QString text = settings.section(u',', index, index).trimmed().toUpper();
        return text.isEmpty() ? usual : text;
    };
    const int speed = piece(0, "9600").toInt(), dataBits = piece(2, "8").toInt();
    const QString parity = piece(1, "N"), stopBits = piece(3, "1");
    // toInt gives 0 for text that is no number, so such a speed fails here like "0" does. All four
    // pieces are checked before the first setter runs, so a rejected text changes none of the
    // port's line settings.
    if (speed <= 0 || !parities.contains(parity) || dataBits < 5 || dataBits > 8 || !stops.contains(stopBits))
        throw Error(QString("Nastavení sériového portu „%1“ není platné.").arg(settings));
    port.setBaudRate(speed);
    port.setParity(parities.at(parity));
    port.setDataBits(QSerialPort::DataBits(dataBits));
    port.setStopBits(stops.at(stopBits));
}

} // namespace

SerialPort::SerialPort(std::function<void(const QString&)> received)
    : port_(std::make_unique<QSerialPort>()) {
    // One message may come in several calls. Code page 1250 has one byte to a character, so a
    // piece can end anywhere and still decode.
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this, received = std::move(received)] {
        if (const QByteArray bytes = port_->readAll(); !bytes.isEmpty())
            received(decode(bytes, CodePage::Cp1250));
    });
    // A device that is gone reports itself at every later read; the port is closed after the first report,
    // outside the port's own signal, so its owner hears of it once.
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        // A pseudo-terminal whose other end is gone fails every read rather than reporting the resource.
        const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
        if (!gone || !port_->isOpen())
            return;
        // Queued on the port itself, so the call is dropped if the port is destroyed first. The
        // reason is copied now, before close() can change it.
        QMetaObject::invokeMethod(
            port_.get(),
            [this, reason = port_->errorString()] {
                // Several errors may each queue a call before the first one runs; that one closes
                // the port and the others stop here.
                if (!port_->isOpen())
                    return;
                port_->close();
                if (lost_)
                    lost_(reason);
            },
            Qt::QueuedConnection);
    });
}

// Defined here because the header only declares QSerialPort, and unique_ptr needs the whole type
// to delete it.
SerialPort::~SerialPort() = default;

QString SerialPort::deviceOf(int number) {
    // Without a link, number 1 gives ttyS0, since the system counts its ports from 0.
    const QFileInfo link(resolvePath(QString("COM%1").arg(number)));
    return link.isSymLink() ? link.symLinkTarget() : QString("ttyS%1").arg(number - 1);
}

void SerialPort::open(const QString& device, const QString& settings) {
    close();
    port_->setPortName(device);
    configure(*port_, settings);
    if (!port_->open(QIODevice::ReadWrite))
        throw Error(QString("Sériový port %1 nelze otevřít: %2").arg(device, port_->errorString()));
}

void SerialPort::send(const QByteArray& bytes) {
    if (port_->write(bytes) != bytes.size())
        throw Error(
            QString("Na sériový port %1 nelze zapisovat: %2").arg(port_->portName(), port_->errorString()));
    // Sends what it can at once instead of waiting for the event loop.
    port_->flush();
}

void SerialPort::close() {
    // QSerialPort treats closing a port that is not open as an error, and open() comes through
    // here even the first time.
    if (isOpen())
        port_->close();
}

bool SerialPort::isOpen() const {
    return port_->isOpen();
}

} // namespace tavelorn
