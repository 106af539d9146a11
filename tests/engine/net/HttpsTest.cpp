/*
 * Runs the HTTP client against a live TLS server on the loopback address, to check which
 * certificates it accepts and that it does not follow a redirect from HTTPS to plain HTTP. The
 * fixture makes a self-signed certificate and starts the server with it; the client learns of that
 * certificate only when a test calls SetCaFile. Fetch sends one request and pumps the client until
 * the callback has run, so the tests can read the response as if the call were synchronous.
 */
#include "engine/net/HttpClient.h"

#include "LoopbackServer.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace
{

// A server with a self-signed certificate for "localhost" only.
class HttpsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Cert = (m_Dir / "cert.pem").string();
        const std::string key = (m_Dir / "key.pem").string();
        // A self-signed certificate is its own issuer, so the one file serves both the server and
        // SetCaFile. The option -nodes leaves the key without a passphrase, so loading it needs no
        // prompt.
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout '" + key +
            "' -out '" + m_Cert +
            "' -days 2 -subj /CN=localhost -addext subjectAltName=DNS:localhost > /dev/null 2>&1";
        // The skip returns from SetUp and the test body does not run, so m_Server is still null
        // when TearDown resets it, which does nothing.
        if (std::system(command.c_str()) != 0)
            GTEST_SKIP() << "openssl command line not available to make a certificate";

        m_Server = std::make_unique<net_test::LoopbackServer>(m_Cert, key);
        m_Server->Routes().Get("/hello", [](const httplib::Request&, httplib::Response& response)
                               { response.set_content("secure", "text/plain"); });
        m_Server->Routes().Get("/downgrade", [](const httplib::Request&, httplib::Response& response)
                               { response.set_redirect("http://localhost:1/hello"); });
        m_Server->Start();
    }

    void TearDown() override
    {
        // The client goes first, so that no kept-alive connection of its own is left to hold up
        // the server's stop.
        m_Client.reset();
        m_Server.reset();
    }

    HttpResponse Fetch(const std::string& url)
    {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = 10;
        HttpResponse result;
        bool done = false;
        m_Client->Send(request,
                       [&](const HttpResponse& response)
                       {
                           result = response;
                           done = true;
                       });
        EXPECT_TRUE(testing_support::PumpUntil([this] { m_Client->Pump(); }, [&] { return done; },
                                               std::chrono::seconds(10)));
        return result;
    }

    testing_support::TempFolder m_Dir{"https-test"};
    std::string m_Cert;
    std::unique_ptr<net_test::LoopbackServer> m_Server;
    std::unique_ptr<HttpClient> m_Client = std::make_unique<HttpClient>();
};

TEST_F(HttpsTest, TrustedCertificateForTheHostSucceeds)
{
    m_Client->SetCaFile(m_Cert);
    const HttpResponse response = Fetch(m_Server->Url("/hello", "localhost"));
    EXPECT_TRUE(response.transportOk) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "secure");
}

TEST_F(HttpsTest, UntrustedCertificateIsRefused)
{
    // Without SetCaFile the client has no reason to accept this issuer, although the host name
    // matches.
    const HttpResponse response = Fetch(m_Server->Url("/hello", "localhost"));
    EXPECT_FALSE(response.transportOk);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpsTest, CertificateOfAnotherHostIsRefused)
{
    m_Client->SetCaFile(m_Cert);
    // The certificate is accepted here and the server is the same; only the host in the address
    // differs from the test that succeeds.
    const HttpResponse response = Fetch(m_Server->Url("/hello", "127.0.0.1"));
    EXPECT_FALSE(response.transportOk);
    EXPECT_NE(response.error.find("127.0.0.1"), std::string::npos) << response.error;
}

TEST_F(HttpsTest, RedirectToPlainHttpIsNotFollowed)
{
    m_Client->SetCaFile(m_Cert);
    const HttpResponse response = Fetch(m_Server->Url("/downgrade", "localhost"));
    EXPECT_FALSE(response.transportOk);
    // Following the redirect to port 1 would most likely fail to connect as well, so the failed
    // transport alone proves little; the message tells a refusal from a failed connection.
    EXPECT_NE(response.error.find("another origin"), std::string::npos) << response.error;
}

} // namespace
