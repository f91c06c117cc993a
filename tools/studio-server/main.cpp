// The studio's web server for development: serves a site folder at the paths the game
// asks for. Run the game against it with --studio-server http://127.0.0.1:PORT.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <thread>

#include "StudioServer.h"

namespace {
// Written by the signal handlers and polled by main; volatile sig_atomic_t is a type a handler may
// portably store to.
volatile std::sig_atomic_t stopRequested = 0;
}

int main(int argc, char** argv) {
    CLI::App app{"The Railwright studio server: configuration, clock and install counter for the game."};
    std::string site = RAILWRIGHT_STUDIO_SITE, host = "127.0.0.1", fault = "none", clock;
    int port = 8080;
    double slow = 30.0;
    app.add_option("--site", site, "Folder with config/ and files/")->check(CLI::ExistingDirectory);
    app.add_option("--host", host, "Address to listen on");
    app.add_option("--port", port, "Port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--fault", fault, "none, slow, 500, not-json, huge, cut-off, hostile or silent");
    app.add_option("--slow-seconds", slow, "How long each answer waits with --fault slow")->check(CLI::Range(0.0, 3600.0));
    app.add_option("--clock", clock, "A fixed answer for /time.php (day-month-year#hour:minute:second)");
    // Returns from main by itself on --help or a failed check, so below here port is within
    // 0..65535 and slow within 0..3600.
    CLI11_PARSE(app, argc, argv);

    StudioServer server(site);
    StudioServer::Fault mode;
    // mode has no value until parseFault succeeds, so a failure must leave before setFault reads
    // it.
    if (!StudioServer::parseFault(fault, mode)) {
        std::fprintf(stderr, "studio-server: unknown fault '%s'\n", fault.c_str());
        return 2;
    }
    server.setFault(mode);
    server.slowSeconds = slow;
    // Without --clock the server keeps its default, local time; the lambda holds its own copy of
    // the text.
    if (!clock.empty()) server.clock = [clock] { return clock; };
    if (server.start(host, port) < 0) {
        std::fprintf(stderr, "studio-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // baseUrl() rather than port, which is still 0 when any free port was asked for.
    std::printf("studio-server: listening on %s (fault: %s)\n", server.baseUrl().c_str(), fault.c_str());
    // A piped stdout is usually block-buffered, so without the flush a waiting script might not
    // see the address.
    std::fflush(stdout);
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Runs on the main thread, up to about 100 ms after the signal, because joining threads or
    // taking locks is not allowed in a handler.
    server.stop();
    return 0;
}
