/*
 * Sends ranking requests through NetWork to small servers on the loopback address and checks what
 * comes back to a waiting node. The fixture puts the service's address into an environment
 * variable and gives the Director a pump that dispatches HTTP responses, so replies arrive while a
 * frame runs. Most tests go through answerOf, which sends one request, runs frames until the
 * waiter has recorded a reply, and checks that it came once, inside a frame and on the test's
 * thread. The cases cover a full round with the ranking service, the requests' contents, failing
 * replies, the time-out, certificates and a screen freed while it waits.
 */
#include "Classes/challenge/NetWork.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include "Classes/challenge/QHJson.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"

#include "engine/net/RefusingPort.h"
#include "engine/net/TestHttpServer.h"
#include "shell/ShellStateFixture.h"
#include "support/TempDirectory.h"
#include "PythonService.h"

#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

namespace qh {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// What one callback was given, and where it ran.
struct Answer {
    std::optional<HttpResponse> response; // empty: called with no response
    bool inFrame = false;
    std::thread::id thread;
    double seconds = 0;
};

// True only while frame() is inside the main loop, so a callback made from within the sending call
// records false.
bool gInFrame = false;
int gCalls = 0; // calls of every waiter, freed ones included

/// A screen waiting for ranking replies: each member operation records its calls.
class Waiter : public Node {
public:
    static Waiter* create() { return makeAutoreleased<Waiter>(); }
    void onDone(Node*, const HttpResponse* response) {
        ++gCalls;
        Answer a;
        // A null pointer leaves the optional empty, which the tests read as "no response". A
        // response is copied, so that it can be examined after the callback has returned.
        if (response) a.response = *response;
        a.inFrame = gInFrame;
        a.thread = std::this_thread::get_id();
        a.seconds = secondsSince(start);
        answers.push_back(std::move(a));
    }
    std::vector<Answer> answers;
    // Set again by answerOf before each request, so that seconds measures that request and not the
    // waiter's age.
    Clock::time_point start = Clock::now();
};

class NetWorkTest : public ShellStateTest {
protected:
    void SetUp() override {
        ShellStateTest::SetUp();
        // Keeps requests to the loopback address from going through a proxy set in the
        // environment.
        setenv("no_proxy", "127.0.0.1", 1);
        // An address left in the environment would send requests to a real service and defeat the
        // test that runs without one.
        unsetenv(NetWork::kAddressVariable);
        Director& director = Director::getInstance();
        director.runWithScene(Scene::create());
        // Responses are handed out from the Director's loop. Without this pump no reply would
        // reach a waiter, however many frames ran.
        director.addDeliveryPump([] { HttpClient::shared().dispatchResponses(); });
        waiter = Waiter::create();
        // The waiter is autoreleased and belongs to no scene, so this reference is what keeps it
        // alive across frames; TearDown gives it back.
        waiter->retain();
    }
    void TearDown() override {
        waiter->release();
        unsetenv(NetWork::kAddressVariable);
        ShellStateTest::TearDown();
    }

    static void useAddress(const std::string& address) { setenv(NetWork::kAddressVariable, address.c_str(), 1); }

    static void frame() {
        gInFrame = true;
        Director::getInstance().mainLoop(1.0f / 60.0f);
        gInFrame = false;
    }

    /// Runs frames until the waiter holds `count` answers; false when the limit passed first.
    bool framesUntil(size_t count, double seconds = 5) {
        auto begin = Clock::now();
        while (waiter->answers.size() < count) {
            if (secondsSince(begin) > seconds) return false;
            // Gives the request and the server time to progress between frames, instead of
            // spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
        }
        return true;
    }

    /// The one answer of a request made by `send`, checked to come once, in a frame, on this thread.
    Answer answerOf(void (*send)(Waiter*), double seconds = 5) {
        waiter->answers.clear();
        waiter->start = Clock::now();
        send(waiter);
        // A reply made inside the call would reach a screen still busy sending, so it has to wait
        // for a frame.
        EXPECT_TRUE(waiter->answers.empty()) << "answered inside the call";
        EXPECT_TRUE(framesUntil(1, seconds));
        // Ten further frames give a repeated reply the chance to show itself.
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(waiter->answers.size(), 1u) << "answered more than once";
        // After a time-out there is nothing to examine; the empty Answer makes the caller's own
        // check of the response fail.
        if (waiter->answers.empty()) return {};
        Answer a = waiter->answers.front();
        EXPECT_TRUE(a.inFrame);
        EXPECT_EQ(a.thread, std::this_thread::get_id());
        return a;
    }

    static void uploadRecord(Waiter* w) {
        ChallengeRecord_ record;
        // The name ends in a control character. It must be gone before the request leaves: the
        // echoed body and the service's list both hold just "Tester".
        record.playerName = "Tester\x07";
        record.roleId = 3;
        record.highestScore = 700;
        record.challengeLevel = 4;
        NetWork::getInstance()->updateSelfChallengeDate(record, w, &Waiter::onDone);
    }
    static void askOwn(Waiter* w) { NetWork::getInstance()->isHavingDate(w, &Waiter::onDone); }
    static void askList(Waiter* w) { NetWork::getInstance()->getChallengeDate(w, &Waiter::onDone); }

    Waiter* waiter = nullptr;
};

// Goes through the order a player meets: no record yet, an upload, the own record, then the list.
// The first question must find nothing, so the service starts with a database in a new directory.
TEST_F(NetWorkTest, ARunReachesTheListThroughTheService) {
    // Declared before the service, so that it is destroyed after it and the database's directory
    // outlasts the process using it.
    TempDirectory dir;
    PythonService service(
        {PythonService::kRankingServer, "--port", "0", "--db", dir.file("ranking.sqlite"), "--quiet"});
    ASSERT_TRUE(service.running()) << service.output();
    // The slash at the end checks that joining the address and a request's path copes with one.
    useAddress(service.address() + "/");
    Player& player = *Player::getInstance();
    QHJson json;

    Answer none = answerOf(askOwn);
    ASSERT_TRUE(none.response && none.response->succeeded) << (none.response ? none.response->error : "none");
    ASSERT_TRUE(json.getSelfInformation(none.response->bodyText()));
    EXPECT_TRUE(player.getChallengeAppendName());

    Answer uploaded = answerOf(uploadRecord);
    ASSERT_TRUE(uploaded.response && uploaded.response->succeeded) << uploaded.response->bodyText();

    Answer own = answerOf(askOwn);
    ASSERT_TRUE(own.response && own.response->succeeded);
    ASSERT_TRUE(json.getSelfInformation(own.response->bodyText()));
    EXPECT_FALSE(player.getChallengeAppendName());
    EXPECT_EQ(player.getChallengeById().highestScore, 700);
    EXPECT_EQ(player.getChallengeById().playerName, "Tester");

    Answer list = answerOf(askList);
    ASSERT_TRUE(list.response && list.response->succeeded);
    ASSERT_TRUE(json.getChallengeDate(list.response->bodyText()));
    Global& global = *Global::getInstance();
    EXPECT_EQ(global.getRankingCount(), 1);
    // The index counts from 0 and the order from 1, so the only record has index 0 and order 1.
    EXPECT_EQ(global.getOwnRankingIndex(), 0);
    EXPECT_EQ(global.getRankingRecord(0).order, 1);
    EXPECT_EQ(global.getRankingRecord(0).challengeLevel, 4);
    EXPECT_EQ(global.getRankingRecord(0).roleId, 3);
}

// The server echoes each request, so the test reads what was really sent. All three requests carry
// the device's imei in a JSON body; the record's fields go with the upload alone.
TEST_F(NetWorkTest, RequestsCarryTheDeviceInTheirBodyAndNothingInTheUrl) {
    TestHttpServer server;
    ASSERT_TRUE(server.listening());
    useAddress(server.url("/echo"));
    const std::string imei = Player::getInstance()->getImeiStr();
    struct Case {
        void (*send)(Waiter*);
        const char* path;
        bool carriesRecord;
    } cases[] = {{uploadRecord, "/echo/ranking/record", true},
                 {askOwn, "/echo/ranking/self", false},
                 {askList, "/echo/ranking/list", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Answer a = answerOf(c.send);
        ASSERT_TRUE(a.response && a.response->succeeded);
        // Compares the whole URL, so a query string added to it would fail here.
        EXPECT_EQ(a.response->request.url, server.url(c.path));
        std::string echoed = a.response->bodyText();
        ASSERT_EQ(echoed.rfind("POST  ", 0), 0u) << echoed;
        Json::Value body;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        // Parses from the seventh character, just past the six of "POST  " checked above; what
        // remains has to be the JSON body.
        ASSERT_TRUE(reader->parse(echoed.data() + 6, echoed.data() + echoed.size(), &body, &errors)) << echoed;
        EXPECT_EQ(body["imei"].asString(), imei);
        EXPECT_EQ(body.isMember("playerName"), c.carriesRecord);
        if (c.carriesRecord) {
            EXPECT_EQ(body["playerName"].asString(), "Tester");
            EXPECT_EQ(body["highestScore"].asInt(), 700);
            EXPECT_EQ(body["challengeLevel"].asInt(), 4);
            EXPECT_EQ(body["roleId"].asInt(), 3);
        }
    }
}

// Relies on SetUp having cleared the address. The callback still comes, with no response, but only
// at the next frame: a screen can wait for it in the same way as for a real reply.
TEST_F(NetWorkTest, WithoutAnAddressEveryRequestAnswersNoneAtTheNextFrame) {
    for (void (*send)(Waiter*) : {uploadRecord, askOwn, askList}) {
        waiter->answers.clear();
        send(waiter);
        EXPECT_TRUE(waiter->answers.empty());
        frame();
        ASSERT_EQ(waiter->answers.size(), 1u);
        EXPECT_FALSE(waiter->answers[0].response.has_value());
        EXPECT_TRUE(waiter->answers[0].inFrame);
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(waiter->answers.size(), 1u);
    }
}

TEST_F(NetWorkTest, RefusedErrorAndHtmlRepliesFail) {
    TestHttpServer server;
    ASSERT_TRUE(server.listening());
    RefusingPort refusing;
    struct Case {
        const char* name;
        std::string address;
        bool succeeded;
        // 0 means that no HTTP status came at all, as with a refused connection. For 500 and 404
        // the status is kept although the request counts as failed. The HTML page counts as
        // succeeded with 200, and it is the JSON reader that must turn it down.
        long code;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(refusing.port()), false, 0},
        {"500", server.url("/error"), false, 500},
        {"404", server.url("/missing"), false, 404},
        {"HTML page", server.url("/page"), true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useAddress(c.address);
        Answer a = answerOf(askList);
        ASSERT_TRUE(a.response.has_value());
        EXPECT_EQ(a.response->succeeded, c.succeeded);
        EXPECT_EQ(a.response->code, c.code);
        // Whatever came, it is no list: the shared list stays as it was.
        Global::getInstance()->setRankingCount(2);
        // The count of 2 set just before is a marker: a reader that cleared or filled the list
        // before finding the text unfit would change it.
        if (a.response->succeeded) { EXPECT_FALSE(QHJson().getChallengeDate(a.response->bodyText())); }
        EXPECT_EQ(Global::getInstance()->getRankingCount(), 2);
    }
}

TEST_F(NetWorkTest, ASilentServiceFailsAfterTheTimeOut) {
    TestHttpServer server;
    ASSERT_TRUE(server.listening());
    useAddress(server.url("/slow"));
    // The wait is five seconds longer than the client's own time-out, so that the client gives up
    // first and its failed response is what gets recorded.
    Answer a = answerOf(askOwn, NetWork::kTimeoutSeconds + 5);
    ASSERT_TRUE(a.response.has_value());
    EXPECT_FALSE(a.response->succeeded);
    // The lower bound shows that the request really waited and did not fail early; the upper one
    // leaves three seconds for slow machines.
    EXPECT_GT(a.seconds, NetWork::kTimeoutSeconds - 0.5);
    EXPECT_LT(a.seconds, NetWork::kTimeoutSeconds + 3);
}

// A TLS server on 127.0.0.1 that answers every POST with an empty list.
constexpr const char* kTlsServer = R"(
import http.server, ssl, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        body = b'{"quarryhook2Vos": []}'
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print("listening on https://127.0.0.1:%d" % server.server_address[1], flush=True)
server.serve_forever()
)";

TEST_F(NetWorkTest, AnHttpsServiceWhoseCertificateNoOneVouchesForIsRefused) {
    TempDirectory dir;
    std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                       "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                       key + " -out " + cert + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    // With -c, Python's sys.argv[0] is "-c", so the certificate arrives as argv[1] and the key as
    // argv[2], as the script expects.
    PythonService tls({"-c", kTlsServer, cert, key});
    ASSERT_TRUE(tls.running()) << tls.output();
    useAddress(tls.address());
    Answer a = answerOf(askList);
    ASSERT_TRUE(a.response.has_value());
    EXPECT_FALSE(a.response->succeeded);
    // The refusal comes during the handshake, before any HTTP status, hence 0. The error's text
    // tells it from a server that could not be reached.
    EXPECT_EQ(a.response->code, 0);
    EXPECT_NE(a.response->error.find("certificate"), std::string::npos) << a.response->error;
    EXPECT_TRUE(a.response->body.empty());
}

TEST_F(NetWorkTest, AFreedScreenGetsNoReply) {
    TestHttpServer server;
    ASSERT_TRUE(server.listening());
    useAddress(server.url("/ok"));
    Waiter* doomed = Waiter::create();
    // Once the pool has let go in the next frame, this is the only reference, so the release
    // further down frees the node at that very moment.
    doomed->retain();
    frame(); // the release pool lets go of both waiters
    // The freed waiter's own answers can no longer be read, so the count of calls is kept outside
    // the waiters.
    gCalls = 0;
    askList(doomed);
    // The second request shows that replies do arrive; without it, silence would prove nothing
    // about the first.
    askList(waiter);
    doomed->release(); // freed here, before any reply can come
    ASSERT_TRUE(framesUntil(1));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(waiter->answers.size(), 1u);
    // The freed screen's request must be finished too, not left waiting in the client.
    EXPECT_EQ(HttpClient::shared().pendingCount(), 0u);
}

} // namespace
} // namespace qh
