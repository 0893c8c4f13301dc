#pragma once

#include <QString>

namespace tavelorn {

/// The text between the n-th <name> and the n-th </name>, in whichever case they are; empty when one is
/// missing.
QString VRATXMLPOLE(const QString& text, const QString& name, int n = 1);

/// A key of a settings file such as tcp_comm.ini; empty when the file or the key is missing.
QString readSetting(const QString& file, const QString& key);

/// A key of tavelorn.ini.
QString installationSetting(const QString& key);
/// Writes a key of a settings file, in place of the one that readSetting() reads, or at its end. Refused when
/// the file or the value would not let it read back as written.
void storeSetting(const QString& file, const QString& key, const QString& value);
/// Writes a key of tavelorn.ini.
void storeInstallationSetting(const QString& key, const QString& value);

/// Whether the installation's setting `key` requires an encrypted link ("A").
bool encryptionRequired(const QString& key);
/// Asks whether the link that `explanation` describes must always be encrypted, telling how it stands now,
/// and keeps the answer in the installation's setting `key`, "A" or "N"; Zrušit leaves it as it is.
void askEncryptionRequired(const QString& key, const QString& explanation, const QString& title);

/// The mark of this installation among those that keep the same firm (INSTALACE of tavelorn.ini): two
/// letters or digits in capitals, which go into the keys that the rules give, so that two installations
/// never make the same key. Empty for a lone installation, or when the setting is not two such characters.
QString installationMark();

/// The proxy that the program's requests to public services go through.
struct WebProxy {
    QString host; ///< empty: the service is asked directly
    int port = 0; ///< 0: the service's own port
    /// The request line that logs in to it, with its line end; empty when it needs none. It is a secret: it
    /// is handed to the client in memory, never written into a request file.
    QString authorization;
};
/// From the settings file that the text right PROXY of module SY names, without ".ini"; none without one.
WebProxy webProxy();

} // namespace tavelorn
