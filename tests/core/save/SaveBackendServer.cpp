/*
 * Makes a certificate with the openssl command line, then serves login, save and load over HTTPS
 * from a thread of its own. Handlers run on server threads while a test changes settings and reads
 * results, so the reply kinds, records and counters are shared under m_Mutex. A handler notes the
 * request, copies its reply kind under the lock, lets AnswerRedirect and then AnswerFailure take
 * over, and only after that gives a regular answer. Login derives a guid, and saves and loads
 * combine a guid with a type number into the key of a record.
 */
#include "SaveBackendServer.h"

#include "engine/net/Crypto.h"
#include "support/PumpUntil.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace save_test
{
namespace
{

// Guid "g-dev-1" and type 3 give "g-dev-1/3". The save and load routes build the same form from
// the request's own text, so a change here must be made there as well.
std::string RecordKey(const std::string& guid, int type)
{
    return guid + "/" + std::to_string(type);
}

// The ordered type writes members as assigned, giving {"msg":"ok","code":0,"data":""} for code 0
// with an empty text.
std::string Envelope(int code, const nlohmann::ordered_json& data, const char* msg = "ok")
{
    nlohmann::ordered_json envelope;
    envelope["msg"] = msg;
    envelope["code"] = code;
    envelope["data"] = data;
    return envelope.dump();
}

// Builds the envelope of the Coded kind, whose data member can also be null or left out
// altogether, which Envelope cannot express.
std::string CodedEnvelope(int code, SaveBackendServer::Data form, const std::optional<std::string>& stored)
{
    using Data = SaveBackendServer::Data;
    nlohmann::ordered_json envelope;
    envelope["msg"] = code == 0 ? "ok" : "error";
    envelope["code"] = code;
    switch (form)
    {
    case Data::EmptyText:
        envelope["data"] = "";
        break;
    case Data::Null:
        envelope["data"] = nullptr;
        break;
    case Data::Missing:
        break;
    case Data::Stored:
        // With no record at hand this is the same as EmptyText; the save route passes none on
        // purpose.
        envelope["data"] = stored.value_or("");
        break;
    }
    return envelope.dump();
}

// Answers with the failure the reply kind names; false for the kinds that answer normally.
bool AnswerFailure(SaveBackendServer::Reply reply, httplib::Response& response)
{
    using Reply = SaveBackendServer::Reply;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a Reply kind is added.
    switch (reply)
    {
    case Reply::Code400:
        // The HTTP status stays a success; the refusal can be seen only after deciphering the body
        // and reading its code.
        response.set_content(SaveBackendServer::Encipher(Envelope(400, "", "error")), "text/plain");
        return true;
    case Reply::Http500:
        response.status = 500;
        response.set_content("internal error", "text/plain");
        return true;
    case Reply::Drop:
        // Announces 1000 bytes, sends 7 and returns false, which makes httplib give up on the
        // reply, so the client sees a body shorter than promised.
        response.set_content_provider(1000, "text/plain",
                                      [](std::size_t, std::size_t, httplib::DataSink& sink)
                                      {
                                          sink.write("partial", 7);
                                          return false;
                                      });
        return true;
    case Reply::Undecipherable:
        response.set_content("%%% not base64 %%%", "text/plain");
        return true;
    case Reply::NotEnvelope:
        // Deciphering succeeds here, unlike for Undecipherable, and the failure appears one step
        // later when the text is parsed as JSON.
        response.set_content(SaveBackendServer::Encipher("<html>gateway</html>"), "text/plain");
        return true;
    // These need the stored record or the settings of a route, or were already answered by
    // AnswerRedirect, which callers try first.
    case Reply::Normal:
    case Reply::RecordAsObject:
    case Reply::EmptyData:
    case Reply::Coded:
    case Reply::Redirect302:
    case Reply::Redirect307:
        return false;
    }
    return false;
}

} // namespace

SaveBackendServer::SaveBackendServer() : m_Dir("save-backend")
{
    const std::string cert = CaFile();
    const std::string key = (m_Dir / "key.pem").string();
    // -nodes leaves the private key without a passphrase, so the server can load it unattended.
    // The subjectAltName entry is what clients match the host name against, and the single quotes
    // keep a path with spaces in one piece.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout '" + key +
        "' -out '" + cert +
        "' -days 2 -subj /CN=localhost -addext subjectAltName=DNS:localhost > /dev/null 2>&1";
    // Leaves m_Server null, which Started reports as false, and no thread running, which the
    // destructor allows for.
    if (std::system(command.c_str()) != 0) return;

    m_Server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!m_Server->is_valid())
        throw std::runtime_error("SaveBackendServer: the certificate could not be loaded");
    // The routes are in place before the thread starts, so no request can arrive ahead of its
    // handler.
    AddRoutes();
    // The system picks a free port, so servers can run side by side. Binding before the thread
    // starts means m_Port is already set when BaseUrl needs it.
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) throw std::runtime_error("SaveBackendServer: cannot bind to 127.0.0.1");
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // Starting the thread does not mean that it serves yet; waiting lets a test send its first
    // request as soon as the constructor returns.
    if (!testing_support::WaitUntil([this] { return m_Server->is_running(); }, std::chrono::seconds(5)))
        throw std::runtime_error("SaveBackendServer: the server did not start serving");
}

SaveBackendServer::~SaveBackendServer()
{
    // Without a certificate no thread was started. Otherwise stop() ends the listening loop so
    // that join() can return, and this must happen before the members used by the handlers are
    // destroyed.
    if (m_Thread.joinable())
    {
        m_Server->stop();
        m_Thread.join();
    }
}

std::string SaveBackendServer::BaseUrl() const
{
    return "https://localhost:" + std::to_string(m_Port) + BasePath;
}

void SaveBackendServer::SetLoginReply(Reply reply)
{
    std::lock_guard lock(m_Mutex);
    m_LoginReply = reply;
}

void SaveBackendServer::SetSaveReply(Reply reply)
{
    std::lock_guard lock(m_Mutex);
    m_SaveReply = reply;
}

void SaveBackendServer::SetLoadReply(Reply reply)
{
    std::lock_guard lock(m_Mutex);
    m_LoadReply = reply;
}

// Takes effect on the save and load routes once their reply kind is Coded; the login route has no
// branch for that kind and answers normally.
void SaveBackendServer::SetReplyCode(int code, Data data)
{
    std::lock_guard lock(m_Mutex);
    m_Code = code;
    m_Data = data;
}

void SaveBackendServer::SetRedirectBase(std::string base)
{
    std::lock_guard lock(m_Mutex);
    m_RedirectBase = std::move(base);
}

bool SaveBackendServer::AnswerRedirect(Reply reply, const httplib::Request& request,
                                       httplib::Response& response) const
{
    if (reply != Reply::Redirect302 && reply != Reply::Redirect307) return false;
    std::string base;
    {
        // The mutex is not recursive, so a handler must have released it before calling this
        // method.
        std::lock_guard lock(m_Mutex);
        base = m_RedirectBase;
    }
    // Swaps the base and keeps the rest: a load of BasePath + "getUserInfo/g-1/3" goes to
    // m_RedirectBase + "getUserInfo/g-1/3". After a 302 many clients repeat a POST as a GET, while
    // a 307 requires the same method and body, so the two kinds test different client behaviour.
    response.set_redirect(base + request.path.substr(std::string(BasePath).size()),
                          reply == Reply::Redirect302 ? 302 : 307);
    return true;
}

// Puts a record in place without a request, so it does not appear in Posts; an existing record
// under the same key is replaced.
void SaveBackendServer::Store(const std::string& guid, int type, const std::string& text)
{
    std::lock_guard lock(m_Mutex);
    m_Records[RecordKey(guid, type)] = text;
}

std::optional<std::string> SaveBackendServer::Stored(const std::string& guid, int type) const
{
    std::lock_guard lock(m_Mutex);
    const auto found = m_Records.find(RecordKey(guid, type));
    if (found == m_Records.end()) return std::nullopt;
    return found->second;
}

// Returns a copy, so the caller can go through it while handlers keep adding posts.
std::vector<SaveBackendServer::Post> SaveBackendServer::Posts() const
{
    std::lock_guard lock(m_Mutex);
    return m_Posts;
}

int SaveBackendServer::Loads() const
{
    std::lock_guard lock(m_Mutex);
    return m_Loads;
}

std::string SaveBackendServer::Encipher(const std::string& plain)
{
    const std::string key = Key;
    // One text serves as both AES key and initialization vector; its 16 characters fit the AES-128
    // key size and the block size alike. ISO 10126 padding contains random bytes, so compare
    // deciphered texts rather than enciphered ones.
    return engine::Crypto::Base64Encode(*engine::Crypto::AesCbcEncryptIso10126(key, key, plain));
}

// Bad Base64 and a failed decryption both give an empty text, so a caller cannot tell them from an
// empty plain text.
std::string SaveBackendServer::Decipher(const std::string& text)
{
    const std::string key = Key;
    const auto bytes = engine::Crypto::Base64Decode(text);
    if (!bytes) return {};
    const auto plain = engine::Crypto::AesCbcDecryptIso10126(key, key, *bytes);
    return plain ? engine::Crypto::ToText(*plain) : std::string();
}

void SaveBackendServer::AddRoutes()
{
    const std::string base = BasePath;
    // The post handlers capture this lambda by value, because they outlive AddRoutes. It runs
    // before the reply kind is looked at, so Posts also lists requests that were then redirected
    // or failed.
    auto record = [this](const std::string& path, const httplib::Request& request)
    {
        Post post;
        post.path = path;
        // A field sent more than once keeps its last value, since the map holds one value per
        // name.
        for (const auto& [name, value] : request.params)
            post.fields[name] = value;
        post.plain = Decipher(request.get_param_value("data"));
        // Locks only after deciphering, and lets go on return, so the handler can lock the mutex
        // again.
        std::lock_guard lock(m_Mutex);
        m_Posts.push_back(post);
        return post;
    };

    m_Server->Post(base + "loginUserByOpenId",
                   [this, record](const httplib::Request& request, httplib::Response& response)
                   {
                       const Post post = record("loginUserByOpenId", request);
                       Reply reply;
                       {
                           std::lock_guard lock(m_Mutex);
                           reply = m_LoginReply;
                       }
                       if (AnswerRedirect(reply, request, response) || AnswerFailure(reply, response)) return;
                       // With exceptions turned off, text that is not JSON gives a discarded
                       // value, which is no object and so ends in the 400 envelope below.
                       const auto login = nlohmann::json::parse(post.plain, nullptr, false);
                       if (!login.is_object() || !login.contains("imei"))
                       {
                           response.set_content(Encipher(Envelope(400, "", "bad login")), "text/plain");
                           return;
                       }
                       // The guid depends only on the imei, so logging in again as "dev-1" gives
                       // "g-dev-1" each time and finds the same records.
                       response.set_content(
                           Encipher(Envelope(0, {{"guid", "g-" + login["imei"].get<std::string>()}})),
                           "text/plain");
                   });

    m_Server->Post(base + "getUserInfo",
                   [this, record](const httplib::Request& request, httplib::Response& response)
                   {
                       const Post post = record("getUserInfo", request);
                       Reply reply;
                       {
                           std::lock_guard lock(m_Mutex);
                           reply = m_SaveReply;
                       }
                       if (AnswerRedirect(reply, request, response) || AnswerFailure(reply, response)) return;
                       // Taken only now because AnswerRedirect locks the same mutex; it then
                       // covers the reply code as well as the records to the end of the handler.
                       std::lock_guard lock(m_Mutex);
                       if (reply == Reply::Coded)
                       {
                           // The server answers without keeping the record.
                           response.set_content(Encipher(CodedEnvelope(m_Code, m_Data, std::nullopt)),
                                                "text/plain");
                           return;
                       }
                       // Keeps the deciphered text, which is what Stored returns and what a load
                       // enciphers again. at() throws when guid or type is missing, so an
                       // incomplete form stores nothing.
                       m_Records[post.fields.at("guid") + "/" + post.fields.at("type")] = post.plain;
                       response.set_content(Encipher(Envelope(0, "")), "text/plain");
                   });

    // The first group takes the guid, which may not contain a slash, and the second a type made of
    // digits: "getUserInfo/g-dev-1/3" gives "g-dev-1" and "3".
    m_Server->Get(base + R"(getUserInfo/([^/]+)/(\d+))",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      Reply reply;
                      std::optional<std::string> stored;
                      int code = 0;
                      Data form = Data::EmptyText;
                      {
                          // One lock copies everything the answer needs, so the settings and the
                          // record belong to the same moment. The count goes up here for
                          // redirected and failed loads too.
                          std::lock_guard lock(m_Mutex);
                          ++m_Loads;
                          reply = m_LoadReply;
                          code = m_Code;
                          form = m_Data;
                          const auto found = m_Records.find(std::string(request.matches[1]) + "/" +
                                                            std::string(request.matches[2]));
                          if (found != m_Records.end()) stored = found->second;
                      }
                      if (AnswerRedirect(reply, request, response) || AnswerFailure(reply, response)) return;
                      if (reply == Reply::Coded)
                      {
                          response.set_content(Encipher(CodedEnvelope(code, form, stored)), "text/plain");
                          return;
                      }
                      // Stays an empty text when nothing is stored, and for EmptyData even when
                      // something is; both are sent with code 0.
                      nlohmann::ordered_json data = "";
                      if (stored && reply == Reply::Normal)
                          data = *stored; // the record as a JSON text: its quotes escaped inside the envelope
                      else if (stored && reply == Reply::RecordAsObject)
                          data = nlohmann::ordered_json::parse(*stored);
                      response.set_content(Encipher(Envelope(0, data)), "text/plain");
                  });
}

} // namespace save_test
