#pragma once

#include "platform/files/files.h"
#include "platform/forms/images.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"
#include "support/loopback_servers.h"

#include <QRegularExpression>

#include <memory>

namespace tavelorn {

/// A picture of one colour, each pixel the three bytes of `rgb`, written as a portable pixmap and turned
/// into a JPEG.
inline QByteArray plainJpeg(int width, int height, const QByteArray& rgb) {
    const QByteArray pixmap = QString("P6\n%1 %2\n255\n").arg(width).arg(height).toLatin1() +
                              QByteArray(width * height, '\0').replace(QByteArray(1, '\0'), rgb);
    return asJpeg(pixmap, 90);
}

/// The web shop's FTP server, which takes the user "eshop" with the password that the user gives from the
/// menu, with its folder pre/ for documents and the pictures' folder obrazky of the start folder.
struct WebShopServer : EditorsTest {
    WebShopServer() : EditorsTest(registerStockCodeLists) {
        makeFolder("remote/pre");
        makeFolder("obrazky");
        server = std::make_unique<FtpServer>("remote", "eshop", "tajne");
        writeText("tavelorn.ini",
                  readText("tavelorn.ini") + QString("<FTPHOST>127.0.0.1:%1</FTPHOST><FTPUSER>eshop</FTPUSER>"
                                                     "<FTPOBRAZKY>obrazky</FTPOBRAZKY>\n")
                                                 .arg(server->port()));
        user.choose("Systém", "Server FTP", "Heslo pro server…").type("tajne\n");
    }
    /// Sends from the menu, as the user does, until told that the transfer has ended.
    void send(const QString& what) {
        user.choose("Systém", "Server FTP", what).sees("Přenos skončil").click("OK");
    }
    /// The commands of the name that the server was given.
    QStringList commands(const QString& command) const {
        return server->commands().filter(QRegularExpression("^" + command + " "));
    }
    QSize remotePicture(const QString& name) const { return pictureSize(readBytes("remote/" + name)); }

    std::unique_ptr<FtpServer> server;
};

} // namespace tavelorn
