// SPDX-License-Identifier: GPL-3.0-or-later
// sessionmanager: an X session manager (XSMP, through libSM) for one client, as
// a desktop's session manager speaks to it: it waits for the client to register,
// then asks it to save its state once per STEP and says what the client told it.
//
//     sessionmanager [--timeout SECONDS] STEP...
//
// Steps, in order:
//   save     the save a session manager asks of every new client (local, no shutdown)
//   commit   a save of the client's data alone, as at a log-off that keeps no
//            session, here without the shutdown (global, no shutdown)
//   logout   a log-off's save (both, shutdown, interaction allowed)
//   die      the end of the session: the client must close its connection
//
// It prints "session_manager=ADDRESS" first (the client's SESSION_MANAGER), then a
// line for each event: "registered", "saved STEP success=0|1 restart_style_hint=N"
// (N as the client set SmRestartStyleHint during that save, "none" if it did
// not), "closed".
// It exits with code 0 when every step was answered, 1 on a timeout or a lost
// client, 2 on a wrong command line. It listens on local transports only and,
// lacking ICE authentication data, lets in local clients only.

#include <X11/SM/SMlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Step { Save, Commit, Logout, Die };

struct Client
{
    SmsConn connection = nullptr;
    IceConn ice = nullptr;
    bool registered = false;
    bool saveDone = false;
    bool saveSucceeded = false;
    bool closed = false;
    std::string restartStyleHint = "none";
};

Client client;

[[noreturn]] void usage(const char *message)
{
    std::fprintf(stderr, "sessionmanager: %s\nusage: sessionmanager [--timeout SECONDS] save|commit|logout|die...\n",
                 message);
    std::exit(2);
}

bool IsLocal(const char *networkId)
{
    return std::strncmp(networkId, "local/", 6) == 0;
}

Bool LocalHostsOnly(char *hostName)
{
    return hostName && IsLocal(hostName) ? True : False;
}

Status RegisterClient(SmsConn connection, SmPointer, char *previousId)
{
    char *id = SmsGenerateClientID(connection);
    const Status status = SmsRegisterClientReply(connection, id);
    std::free(id);
    std::free(previousId);
    client.registered = status != 0;
    std::printf("registered\n");
    std::fflush(stdout);
    return status;
}

void InteractRequest(SmsConn connection, SmPointer, int)
{
    SmsInteract(connection);
}

void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn connection, SmPointer)
{
    SmsSaveYourselfPhase2(connection);
}

void SaveYourselfDone(SmsConn, SmPointer, Bool success)
{
    client.saveDone = true;
    client.saveSucceeded = success != 0;
}

void CloseConnection(SmsConn connection, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    SmsCleanUp(connection);
    client.closed = true;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    for (int i = 0; i < count; ++i) {
        const SmProp *property = properties[i];
        if (std::strcmp(property->name, SmRestartStyleHint) == 0 && property->num_vals == 1
            && property->vals[0].length >= 1)
            client.restartStyleHint =
                std::to_string(*static_cast<const unsigned char *>(property->vals[0].value));
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn connection, SmPointer)
{
    SmsReturnProperties(connection, 0, nullptr);
}

Status NewClient(SmsConn connection, SmPointer, unsigned long *mask, SmsCallbacks *callbacks,
                 char **failureReason)
{
    if (client.connection) {
        *failureReason = strdup("sessionmanager takes one client");
        return 0;
    }
    client.connection = connection;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
        | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask
        | SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask
        | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Every listening transport's connections are accepted, and the accepted one's
// messages processed, until DONE holds or the time is up.
class Server
{
public:
    std::vector<IceListenObj> listeners;

    template <class Done>
    bool runUntil(Done done, Clock::time_point deadline)
    {
        while (!done()) {
            if (client.closed)
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            std::vector<pollfd> fds;
            for (IceListenObj listener : listeners)
                fds.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
            if (client.ice)
                fds.push_back({IceConnectionNumber(client.ice), POLLIN, 0});
            if (poll(fds.data(), fds.size(), int(left.count())) < 0)
                return false;
            for (std::size_t i = 0; i < listeners.size(); ++i) {
                if (fds[i].revents & POLLIN)
                    accept(listeners[i]);
            }
            if (client.ice && (fds.back().revents & (POLLIN | POLLHUP | POLLERR))) {
                if (IceProcessMessages(client.ice, nullptr, nullptr) != IceProcessMessagesSuccess) {
                    client.closed = true;
                    return done();
                }
            }
        }
        return true;
    }

private:
    void accept(IceListenObj listener)
    {
        IceAcceptStatus status;
        IceConn ice = IceAcceptConnection(listener, &status);
        if (!ice || status != IceAcceptSuccess)
            return;
        // The connection's setup is finished by processing its messages.
        IceConnectStatus state;
        while ((state = IceConnectionStatus(ice)) == IceConnectPending) {
            if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError)
                break;
        }
        if (IceConnectionStatus(ice) == IceConnectAccepted && !client.ice)
            client.ice = ice;
        else
            IceCloseConnection(ice);
    }
};

const char *StepName(Step step)
{
    switch (step) {
    case Step::Save: return "save";
    case Step::Commit: return "commit";
    case Step::Logout: return "logout";
    case Step::Die: return "die";
    }
    return "";
}

bool RunStep(Server &server, Step step, Clock::time_point deadline)
{
    if (step == Step::Die) {
        SmsDie(client.connection);
        IceFlush(client.ice);
        const bool closed = server.runUntil([] { return client.closed; }, deadline) || client.closed;
        if (closed)
            std::printf("closed\n");
        return closed;
    }
    client.saveDone = false;
    client.restartStyleHint = "none";
    if (step == Step::Save)
        SmsSaveYourself(client.connection, SmSaveLocal, False, SmInteractStyleNone, False);
    else if (step == Step::Commit)
        SmsSaveYourself(client.connection, SmSaveGlobal, False, SmInteractStyleNone, False);
    else
        SmsSaveYourself(client.connection, SmSaveBoth, True, SmInteractStyleAny, False);
    IceFlush(client.ice);
    if (!server.runUntil([] { return client.saveDone; }, deadline))
        return false;
    std::printf("saved %s success=%d restart_style_hint=%s\n", StepName(step),
                client.saveSucceeded ? 1 : 0, client.restartStyleHint.c_str());
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    double timeoutSeconds = 20;
    std::vector<Step> steps;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--timeout" && i + 1 < argc)
            timeoutSeconds = std::atof(argv[++i]);
        else if (arg == "save")
            steps.push_back(Step::Save);
        else if (arg == "commit")
            steps.push_back(Step::Commit);
        else if (arg == "logout")
            steps.push_back(Step::Logout);
        else if (arg == "die")
            steps.push_back(Step::Die);
        else
            usage(("unknown argument " + arg).c_str());
    }
    if (steps.empty() || timeoutSeconds <= 0)
        usage("no steps");

    char error[256] = "";
    if (!SmsInitialize("priznak5-e2e", "1", NewClient, nullptr, LocalHostsOnly, sizeof error, error)) {
        std::fprintf(stderr, "sessionmanager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj *listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "sessionmanager: %s\n", error);
        return 1;
    }
    Server server;
    std::string address;
    for (int i = 0; i < count; ++i) {
        char *id = IceGetListenConnectionString(listeners[i]);
        if (IsLocal(id)) {
            IceSetHostBasedAuthProc(listeners[i], LocalHostsOnly);
            server.listeners.push_back(listeners[i]);
            address += (address.empty() ? "" : ",") + std::string(id);
        }
        std::free(id);
    }
    if (server.listeners.empty()) {
        std::fprintf(stderr, "sessionmanager: no local transport to listen on\n");
        return 1;
    }
    std::printf("session_manager=%s\n", address.c_str());
    std::fflush(stdout);

    const auto deadline = Clock::now()
        + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    bool answered = server.runUntil([] { return client.registered; }, deadline);
    for (std::size_t i = 0; answered && i < steps.size(); ++i)
        answered = RunStep(server, steps[i], deadline);
    if (!answered)
        std::fprintf(stderr, "sessionmanager: %s\n",
                     client.closed ? "the client went away" : "timed out");
    std::fflush(stdout);
    IceFreeListenObjs(count, listeners);
    return answered ? 0 : 1;
}
