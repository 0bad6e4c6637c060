#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TempFolder.h"

namespace quillora::testsupport {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made in memory so TLS tests need no files checked in. The authority's certificate
// is written to a temporary PEM file that a client can be told to trust.
class CTestCertificates {
public:
    CTestCertificates();

    // PEM text of the server certificate and its private key.
    const std::string& ServerCertificatePem() const { return m_serverCertificatePem; }
    const std::string& ServerKeyPem() const { return m_serverKeyPem; }
    // File holding the authority's certificate in PEM form.
    const std::filesystem::path& AuthorityFile() const { return m_authorityFile; }

private:
    std::string m_serverCertificatePem;
    std::string m_serverKeyPem;
    CTempFolder m_folder;
    std::filesystem::path m_authorityFile = m_folder.Path() / "authority.pem";
};

}  // namespace quillora::testsupport
