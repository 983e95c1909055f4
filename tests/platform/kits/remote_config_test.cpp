// The remote-configuration kit: value reads, document checks, arrival rules,
// and the http source against a small server of the test's own.
#include "platform/kits/remote_config.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/base/resources.h"
#include "platform/kits/remote_config_fetch.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;


// Binary mode keeps the bytes as written, so a cached copy can be compared exactly. A missing file
// reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Clears the main-thread queue on both sides, since an announcement left by one test would change
// what the next one drains.
class RemoteConfigKitTest : public ::testing::Test {
 protected:
  RemoteConfigKitTest() { ClearMainThreadQueue(); }
  ~RemoteConfigKitTest() override { ClearMainThreadQueue(); }

  // Counts announcements of a kit.
  struct Counter {
    int loads = 0;
    RemoteConfigSubscription sub;
    // The listener captures this, so a Counter has to stay where it was built; copying or moving
    // it would leave the callback counting in the old object.
    explicit Counter(RemoteConfigKit& kit) : sub(kit.AddLoadedListener([this] { ++loads; })) {}
  };

  TempDir m_Dir;
};

TEST_F(RemoteConfigKitTest, FileIsAnnouncedOnTheNextDrain) {
  RemoteConfigSettings settings;
  settings.source = m_Dir.File("rc.json", R"({"a":"1"})");
  RemoteConfigKit kit(settings);
  Counter counter(kit);
  kit.Start();
  // Start has read the file by now but only queued the outcome; state, values and listeners all
  // change together in the drain.
  EXPECT_FALSE(kit.IsUp());
  EXPECT_FALSE(kit.HasKey("a"));  // values change only when announced
  DrainMainThreadQueue();
  EXPECT_TRUE(kit.IsUp());
  EXPECT_EQ(counter.loads, 1);
  EXPECT_EQ(kit.GetString("a", "x"), "1");
  kit.Start();  // a reload is a second announcement
  DrainMainThreadQueue();
  EXPECT_EQ(counter.loads, 2);
}

TEST_F(RemoteConfigKitTest, ValueReadsWithDefaults) {
  RemoteConfigKit kit;
  // Numbers arrive as JSON strings and are parsed on reading, so one key can be valid for GetFloat
  // and still give the default for GetInt.
  kit.LoadFromText(R"({"int":"12","blank":" 7 ","plus":"+3","half":"2.5","word":"abc","big":"2147483648",
                       "dec":"1.25","exp":"1e3","comma":"1,5","inf":"inf","nan":"nan","huge":"1e39","empty":""})",
                   "test");
  DrainMainThreadQueue();
  struct Case {
    const char* key;
    int whole;
    float decimal;
  };
  // No input parses to -1, so -1 always means the default was used. Whole numbers must be plain:
  // 2.5 and 1e3 are refused, and 2147483648 is one past the largest 32-bit int. As floats, 1e39 is
  // beyond the range of about 3.4e38, while inf, nan and the decimal comma are refused outright.
  const Case cases[] = {
      {"int", 12, 12.0f},   {"blank", 7, 7.0f},         {"plus", 3, 3.0f},  {"half", -1, 2.5f},
      {"word", -1, -1.0f},  {"big", -1, 2147483648.0f}, {"dec", -1, 1.25f}, {"exp", -1, 1000.0f},
      {"comma", -1, -1.0f}, {"inf", -1, -1.0f},         {"nan", -1, -1.0f}, {"huge", -1, -1.0f},
      {"empty", -1, -1.0f}, {"absent", -1, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit.GetInt(c.key, -1), c.whole) << c.key;
    // Exact comparison works because the expected values, such as 2.5, 1.25 and 2147483648, are
    // all representable in a float.
    EXPECT_EQ(kit.GetFloat(c.key, -1.0f), c.decimal) << c.key;
  }
  EXPECT_EQ(kit.GetString("word", "_Invalid_"), "abc");
  EXPECT_EQ(kit.GetString("absent", "_Invalid_"), "_Invalid_");
}

TEST_F(RemoteConfigKitTest, MalformedDocumentIsRefusedWithOneLineNamingTheSource) {
  // Covers a truncated object, empty text, top-level values that are not objects, and text after
  // the closing brace. {"a":1} and the nested object are valid JSON but refused too, because each
  // value must be a string.
  const char* documents[] = {
      "{", "", "[]", R"("text")", R"({"a":1})", R"({"a":{"b":"c"}})", R"({"a":"1"} trailing)"};
  for (const char* text : documents) {
    RemoteConfigKit kit;
    Counter counter(kit);
    LogCapture log;
    kit.LoadFromText(text, "remote-test.json");
    DrainMainThreadQueue();
    EXPECT_FALSE(kit.IsUp()) << text;
    EXPECT_EQ(counter.loads, 0) << text;
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // rfind with position 0 can match only at the start, so this is a prefix test: the line must
    // open with the source's name.
    EXPECT_EQ(log.Lines()[0].text.rfind("remote configuration remote-test.json: ", 0), 0u)
        << log.Lines()[0].text;
  }
}

TEST_F(RemoteConfigKitTest, EmptyObjectIsAConfigurationWithEveryDefault) {
  RemoteConfigKit kit;
  Counter counter(kit);
  kit.LoadFromText("{}", "test");
  DrainMainThreadQueue();
  // Having no keys is not a failure: the kit is up and listeners are told, unlike after a refused
  // document.
  EXPECT_TRUE(kit.IsUp());
  EXPECT_EQ(counter.loads, 1);
}

TEST_F(RemoteConfigKitTest, MissingFileIsLoggedAndNothingArrives) {
  RemoteConfigSettings settings;
  settings.source = m_Dir.Path("absent.json");
  RemoteConfigKit kit(settings);
  LogCapture log;
  kit.Start();
  DrainMainThreadQueue();
  EXPECT_FALSE(kit.IsUp());
  EXPECT_TRUE(log.Contains("remote configuration " + settings.source + ": cannot read the file"));
}

TEST_F(RemoteConfigKitTest, ArrivalWaitsForItsDelay) {
  struct Case {
    RemoteConfigArrival arrival;
    int frames;
    float seconds;
    int ticksBeforeArrival;  // -1: never
  };
  // With ticks of 0.2 s, a delay of 0.5 s is still open after two ticks (0.4 s) and over after the
  // third (0.6 s).
  const Case cases[] = {
      {RemoteConfigArrival::Immediate, 0, 0.0f, 0},
      {RemoteConfigArrival::AfterFrames, 3, 0.0f, 3},
      {RemoteConfigArrival::AfterSeconds, 0, 0.5f, 3},  // ticks of 0.2 s
      {RemoteConfigArrival::Never, 0, 0.0f, -1},
  };
  for (const Case& c : cases) {
    RemoteConfigSettings settings;
    settings.arrival = c.arrival;
    settings.delayFrames = c.frames;
    settings.delaySeconds = c.seconds;
    RemoteConfigKit kit(settings);
    Counter counter(kit);
    kit.LoadFromText(R"({"a":"1"})", "test");
    int arrivedAfter = -1;
    // Round 0 drains without ticking, which is how an immediate arrival is told from one that
    // needs a tick. Ten ticks without an announcement leave arrivedAfter at -1, the value expected
    // for Never.
    for (int tick = 0; tick <= 10 && arrivedAfter < 0; ++tick) {
      if (tick > 0) kit.Tick(0.2f);
      DrainMainThreadQueue();
      if (counter.loads > 0) arrivedAfter = tick;
    }
    EXPECT_EQ(arrivedAfter, c.ticksBeforeArrival) << int(c.arrival);
    EXPECT_LE(counter.loads, 1);
  }
}

TEST_F(RemoteConfigKitTest, DroppedListenerAndDeadKitAreHarmless) {
  // Held by pointer so the kit can be destroyed while its announcement is queued and both counters
  // still hold subscriptions.
  auto kit = std::make_unique<RemoteConfigKit>();
  Counter kept(*kit);
  Counter dropped(*kit);
  dropped.sub.Reset();
  kit->LoadFromText("{}", "test");
  kit.reset();  // the announcement is still queued
  DrainMainThreadQueue();
  EXPECT_EQ(kept.loads, 0);
  EXPECT_EQ(dropped.loads, 0);
  kept.sub.Reset();  // outlives its kit
}

TEST_F(RemoteConfigKitTest, CurrentKitIsScoped) {
  RemoteConfigKit outer;
  RemoteConfigKit inner;
  // Outside any scope there is no current kit, so callers have to handle null here;
  // Kits::Current() gives a fallback instead.
  ASSERT_EQ(RemoteConfigKit::Current(), nullptr);
  {
    const RemoteConfigKit::ScopedCurrent a(outer);
    {
      const RemoteConfigKit::ScopedCurrent b(inner);
      EXPECT_EQ(RemoteConfigKit::Current(), &inner);
    }
    EXPECT_EQ(RemoteConfigKit::Current(), &outer);
  }
  EXPECT_EQ(RemoteConfigKit::Current(), nullptr);
}

TEST(RemoteConfigFetchTest, LoggedUrlHasNoUserInfoOrQuery) {
  EXPECT_EQ(RedactUrl("http://user:pw@example.test:8080/rc.json?key=secret#x"),
            "http://example.test:8080/rc.json");
  // An @ marks user info only before the first slash of the path; here it belongs to the path and
  // has to stay.
  EXPECT_EQ(RedactUrl("https://example.test/a@b"), "https://example.test/a@b");
  EXPECT_EQ(RedactUrl("http://127.0.0.1:9/rc"), "http://127.0.0.1:9/rc");
}

// One-response-per-connection HTTP server on 127.0.0.1 for the fetch tests.
class TinyHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    int delayMs = 0;  // before answering
  };

  explicit TinyHttpServer(Response response) : m_Response(std::move(response)) {
    m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below, so test runs
    // side by side do not collide.
    addr.sin_port = 0;
    if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_Listen, 4) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      // Returns before the thread is started, which is why the destructor asks whether it is
      // joinable.
      return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    // Started last, once the socket is listening and the port is known, because Serve uses the
    // socket straight away.
    m_Thread = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    // Set before the shutdown so that a Serve still waiting out its delay also stops. The socket
    // is closed only after the join, as its number could otherwise be reused while Serve is
    // calling accept on it.
    m_Stop = true;
    ::shutdown(m_Listen, SHUT_RDWR);  // wakes accept
    if (m_Thread.joinable()) m_Thread.join();
    ::close(m_Listen);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/remote-config.json"; }
  int Requests() const { return m_Requests; }

 private:
  // Handles one connection at a time on the server's thread and gives each the same response. A
  // failed accept, which is also how the shutdown shows up, ends the loop.
  void Serve() {
    while (!m_Stop) {
      const int client = ::accept(m_Listen, nullptr, nullptr);
      if (client < 0) return;
      // Counted on connection, before the request is read or the delay begins, so a test can wait
      // for this to know a transfer is under way.
      ++m_Requests;
      std::string request;
      char buffer[1024];
      // The request may come in pieces, so reading goes on until the blank line that ends the
      // headers, or until the client closes.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      // Sleeps in 10 ms slices and checks m_Stop between them, so the destructor need not sit out
      // a delay of 30000 ms.
      for (int waited = 0; waited < m_Response.delayMs && !m_Stop; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // The client may have timed out and closed by now; MSG_NOSIGNAL turns that into a failed
      // send instead of a SIGPIPE that would end the test process.
      const std::string reply = "HTTP/1.1 " + std::to_string(m_Response.status) +
                                " X\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(m_Response.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                m_Response.body;
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  Response m_Response;
  int m_Listen = -1;
  int m_Port = 0;
  // Shared between the test's thread and Serve, hence atomic, like the request count below.
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Requests{0};
  std::thread m_Thread;
};

class RemoteConfigHttpTest : public RemoteConfigKitTest {
 protected:
  // Drains the main-thread queue until the fetch has reported.
  static void WaitForFetch(RemoteConfigKit& kit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Draining inside the loop is needed because the fetch reports through the main-thread queue;
    // only sleeping here would run into the deadline.
    while (kit.IsFetching() && std::chrono::steady_clock::now() < deadline) {
      DrainMainThreadQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failing ASSERT leaves only this helper, not the calling test, which then goes on to its
    // own checks.
    ASSERT_FALSE(kit.IsFetching()) << "the fetch never reported";
    DrainMainThreadQueue();  // the announcement itself
  }

  RemoteConfigSettings Settings(const TinyHttpServer& server) const {
    RemoteConfigSettings s;
    s.source = server.Url();
    // The cache folder is not created here, so a kit that stores a fetched document has to create
    // it.
    s.cachePath = m_Dir.Path("cache/remote-config.json");
    // Short enough that a server delay of 2000 ms times out without slowing the tests much.
    s.timeoutMs = 300;
    return s;
  }
};

TEST_F(RemoteConfigHttpTest, GoodFetchIsAnnouncedOnTheMainThreadAndCached) {
  TinyHttpServer server({200, R"({"giftBoxStart":"6"})", 0});
  RemoteConfigKit kit(Settings(server));
  Counter counter(kit);
  const auto mainThread = std::this_thread::get_id();
  // A default id matches no running thread, so the comparison also fails if the listener is never
  // called.
  std::thread::id announcedOn;
  const RemoteConfigSubscription where =
      kit.AddLoadedListener([&] { announcedOn = std::this_thread::get_id(); });
  LogCapture log;
  kit.Start();
  WaitForFetch(kit);
  EXPECT_EQ(counter.loads, 1);
  EXPECT_EQ(announcedOn, mainThread);
  EXPECT_EQ(kit.GetInt("giftBoxStart", -1), 6);
  // The cache holds the server's body byte for byte, not a rewritten document.
  EXPECT_EQ(ReadAll(kit.Settings().cachePath), R"({"giftBoxStart":"6"})");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteConfigHttpTest, FailedFetchFallsBackToTheCachedCopy) {
  struct Case {
    const char* name;
    TinyHttpServer::Response response;
    const char* logged;  // start of the failure line, after the source
  };
  // The timed-out answer would give 9 and the cache holds 5, so the value read shows which
  // document was used. The 404 case has a valid body, so the status alone must refuse it.
  const Case cases[] = {
      {"timeout", {200, R"({"giftBoxStart":"9"})", 2000}, ": fetch failed: "},
      {"malformed", {200, R"({"giftBoxStart":)", 0}, ": not valid JSON: "},
      {"not found", {404, "{}", 0}, ": fetch failed: HTTP status 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TinyHttpServer server(c.response);
    RemoteConfigSettings settings = Settings(server);
    fs::create_directories(fs::path(settings.cachePath).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Start can read it.
    std::ofstream(settings.cachePath) << R"({"giftBoxStart":"5"})";
    RemoteConfigKit kit(settings);
    Counter counter(kit);
    LogCapture log;
    kit.Start();
    WaitForFetch(kit);
    EXPECT_EQ(counter.loads, 1);
    EXPECT_EQ(kit.GetInt("giftBoxStart", -1), 5);
    EXPECT_TRUE(log.Contains("remote configuration " + server.Url() + c.logged));
    EXPECT_TRUE(log.Contains("using the cached copy " + settings.cachePath));
    EXPECT_EQ(ReadAll(settings.cachePath), R"({"giftBoxStart":"5"})");  // a bad answer never replaces it
  }
}

TEST_F(RemoteConfigHttpTest, FailedFetchWithoutCacheLeavesTheDefaults) {
  // The transfer itself succeeds with status 200; it is the content that is refused, and no cached
  // copy exists to stand in.
  TinyHttpServer server({200, "not json", 0});
  RemoteConfigKit kit(Settings(server));
  Counter counter(kit);
  LogCapture log;
  kit.Start();
  WaitForFetch(kit);
  EXPECT_FALSE(kit.IsUp());
  EXPECT_EQ(counter.loads, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(RemoteConfigHttpTest, OversizedCachedCopyIsIgnoredWithALine) {
  TinyHttpServer server({404, "{}", 0});
  RemoteConfigSettings settings = Settings(server);
  fs::create_directories(fs::path(settings.cachePath).parent_path());
  // A well-formed document with one string of 1048592 digits, just over 1 MiB, so size is the only
  // ground for refusing it.
  std::ofstream(settings.cachePath) << R"({"giftBoxStart":")" << std::string((1 << 20) + 16, '7') << R"("})";
  RemoteConfigKit kit(settings);
  LogCapture log;
  kit.Start();
  WaitForFetch(kit);
  EXPECT_FALSE(kit.IsUp());
  EXPECT_TRUE(log.Contains("remote configuration cache " + settings.cachePath + ": document larger than"));
}

TEST_F(RemoteConfigKitTest, DefaultSourceIsTheDataFolderInUse) {
  // The data root is shared by the whole process, so it is put back before the expectations, where
  // a failure cannot leave it changed.
  const std::string before = Resources::DataRoot();
  Resources::SetDataRoot(m_Dir.Path("game-data"));
  fs::create_directories(m_Dir.Path("game-data"));
  std::ofstream(m_Dir.Path("game-data/remote-config.json")) << R"({"giftBoxStart":"3"})";
  RemoteConfigKit kit(RemoteConfigSettings{});
  kit.Start();
  DrainMainThreadQueue();
  Resources::SetDataRoot(before);
  // Checked after the root was restored, so the kit must have settled its source path before that.
  EXPECT_EQ(kit.Settings().source, m_Dir.Path("game-data") + "/remote-config.json");
  EXPECT_EQ(kit.GetInt("giftBoxStart", -1), 3);
}

TEST_F(RemoteConfigHttpTest, KitDestroyedDuringAFetchStopsItQuickly) {
  TinyHttpServer server({200, "{}", 30000});
  RemoteConfigSettings settings = Settings(server);
  settings.timeoutMs = 60000;
  const auto started = std::chrono::steady_clock::now();
  {
    RemoteConfigKit kit(settings);
    kit.Start();
    // Waits until the server has accepted the connection, so the destructor meets a transfer in
    // progress and not one still to begin. The wait gives up after 5 s.
    while (server.Requests() == 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Anything the cancelled fetch left in the queue runs now, after its kit is gone, and must not
  // touch it.
  DrainMainThreadQueue();
  // Far below the server's delay and the timeout: the destructor cancelled
  // the transfer instead of waiting it out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
}

}  // namespace
}  // namespace platform
