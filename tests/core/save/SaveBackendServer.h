#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib
{
class SSLServer;
struct Request;
struct Response;
} // namespace httplib

namespace save_test
{

// A save backend on 127.0.0.1 over HTTPS (a self-signed certificate for "localhost"), speaking
// the game's protocol: enciphered form posts for login and save, enciphered envelopes back,
// records kept by player id and kind and served as JSON text inside the envelope. Each reply
// kind can be switched to one of the failures a real server shows.
class SaveBackendServer
{
public:
    static constexpr const char* Key = "abcd:12345678901";
    static constexpr const char* BasePath = "/dt/game/v1/user/";

    enum class Reply
    {
        Normal,
        RecordAsObject, // loads: data as a JSON object rather than a JSON text
        EmptyData,      // loads: data "" whatever is stored
        Code400,
        Http500,
        Drop,           // the connection closes part way through the reply
        Undecipherable, // a body that is not Base64 of a cipher text
        NotEnvelope,    // an enciphered body that is not JSON
        Coded,          // an envelope with the code and data set by SetReplyCode
        Redirect302,    // sends the request on to the same path under SetRedirectBase
        Redirect307,
    };

    // How the data member of a Coded envelope is written.
    enum class Data
    {
        EmptyText,
        Null,
        Missing,
        Stored, // the stored record as a JSON text (loads; saves answer an empty text)
    };

    struct Post
    {
        std::string path;
        std::map<std::string, std::string> fields;
        // The deciphered data field.
        std::string plain;
    };

    SaveBackendServer();
    ~SaveBackendServer();
    SaveBackendServer(const SaveBackendServer&) = delete;
    SaveBackendServer& operator=(const SaveBackendServer&) = delete;

    // False when no certificate could be made (no openssl command line).
    bool Started() const { return m_Server != nullptr; }
    // "https://localhost:<port>/dt/game/v1/user/".
    std::string BaseUrl() const;
    std::string CaFile() const { return (m_Dir / "cert.pem").string(); }

    void SetLoginReply(Reply reply);
    void SetSaveReply(Reply reply);
    void SetLoadReply(Reply reply);
    // The envelope of the Coded reply kind.
    void SetReplyCode(int code, Data data);
    // Where the redirect reply kinds send a request: a base URL like BaseUrl()'s.
    void SetRedirectBase(std::string base);

    void Store(const std::string& guid, int type, const std::string& text);
    std::optional<std::string> Stored(const std::string& guid, int type) const;
    std::vector<Post> Posts() const;
    int Loads() const;

    static std::string Encipher(const std::string& plain);
    static std::string Decipher(const std::string& text);

private:
    void AddRoutes();
    // Answers with the redirect the reply kind names; false for the other kinds.
    bool AnswerRedirect(Reply reply, const httplib::Request& request, httplib::Response& response) const;

    testing_support::TempFolder m_Dir;
    std::unique_ptr<httplib::SSLServer> m_Server;
    std::thread m_Thread;
    int m_Port = -1;

    mutable std::mutex m_Mutex;
    Reply m_LoginReply = Reply::Normal;
    Reply m_SaveReply = Reply::Normal;
    Reply m_LoadReply = Reply::Normal;
    int m_Code = 0;
    Data m_Data = Data::EmptyText;
    std::string m_RedirectBase;
    std::map<std::string, std::string> m_Records;
    std::vector<Post> m_Posts;
    int m_Loads = 0;
};

} // namespace save_test
