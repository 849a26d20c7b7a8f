/* A desktop session manager for tests: the X session management protocol
 * over libSM and libICE, on a local socket only. It prints
 *   ADDRESS <network ids>  once it listens (the client's SESSION_MANAGER),
 *   REGISTERED             when a client registered,
 *   INTERACT               when the client asked to interact (granted),
 *   SAVED <0|1>            when the client's save is done (its success),
 *   CLOSED                 when the client's connection ended,
 * and takes these commands on its standard input, one a line:
 *   checkpoint  a save of type Both, interaction allowed, no shutdown,
 *               then SaveComplete (what a checkpoint of the session does);
 *   shutdown    the same save with shutdown, then Die;
 *   cancel      the same save with shutdown, then ShutdownCancelled (a
 *               logout another client refused);
 *   quit        ends the peer.
 * One client at a time. */
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* libICE's own: the transports a listener leaves out (exported, not in
 * its headers). Only the local socket is offered. */
extern int _IceTransNoListen(const char *protocol);

static SmsConn client;
static IceConn clientIce;
static int shuttingDown;

static void say(const char *line)
{
    fputs(line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

static Status registerClient(SmsConn conn, SmPointer data, char *previousId)
{
    (void)data;
    free(previousId);
    char *id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    free(id);
    say("REGISTERED");
    return 1;
}

static void interactRequest(SmsConn conn, SmPointer data, int dialogType)
{
    (void)data;
    (void)dialogType;
    say("INTERACT");
    SmsInteract(conn);
}

static void interactDone(SmsConn conn, SmPointer data, Bool cancelShutdown)
{
    (void)conn;
    (void)data;
    (void)cancelShutdown;
}

static void saveYourselfRequest(SmsConn conn, SmPointer data, int saveType, Bool shutdown, int interactStyle, Bool fast,
                                Bool global)
{
    (void)conn;
    (void)data;
    (void)saveType;
    (void)shutdown;
    (void)interactStyle;
    (void)fast;
    (void)global;
}

static void saveYourselfPhase2Request(SmsConn conn, SmPointer data)
{
    (void)data;
    SmsSaveYourselfPhase2(conn);
}

static void saveYourselfDone(SmsConn conn, SmPointer data, Bool success)
{
    (void)data;
    say(success ? "SAVED 1" : "SAVED 0");
    if (shuttingDown == 1)
        SmsDie(conn);
    else if (shuttingDown == 2)
        SmsShutdownCancelled(conn);
    else
        SmsSaveComplete(conn);
}

static void closeConnection(SmsConn conn, SmPointer data, int count, char **reasons)
{
    (void)data;
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    client = NULL;
    clientIce = NULL;
    say("CLOSED");
}

static void setProperties(SmsConn conn, SmPointer data, int count, SmProp **properties)
{
    (void)conn;
    (void)data;
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    free(properties);
}

static void deleteProperties(SmsConn conn, SmPointer data, int count, char **names)
{
    (void)conn;
    (void)data;
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

static void getProperties(SmsConn conn, SmPointer data)
{
    (void)data;
    SmsReturnProperties(conn, 0, NULL);
}

static Status newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks,
                        char **failureReason)
{
    (void)data;
    (void)failureReason;
    client = conn;
    memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

/* A client that ends without closing its connection is met by the poll
 * loop below; libICE's own handler would end this process. */
static void ignoreIoError(IceConn ice)
{
    (void)ice;
}

/* Only this machine's local socket is offered; anyone who reaches it may
 * connect. */
static Bool allowHost(char *hostName)
{
    (void)hostName;
    return True;
}

static void command(const char *line)
{
    if (!client)
        return;
    if (strcmp(line, "checkpoint") == 0) {
        shuttingDown = 0;
        SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleAny, False);
    } else if (strcmp(line, "shutdown") == 0 || strcmp(line, "cancel") == 0) {
        shuttingDown = strcmp(line, "shutdown") == 0 ? 1 : 2;
        SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
    }
    IceFlush(SmsGetIceConnection(client));
}

int main(void)
{
    char error[256];
    IceSetIOErrorHandler(ignoreIoError);
    if (!SmsInitialize("tallomir-test-session", "1.0", newClient, NULL, allowHost, sizeof error, error)) {
        fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    _IceTransNoListen("tcp");
    _IceTransNoListen("inet");
    _IceTransNoListen("inet6");
    int listenCount = 0;
    IceListenObj *listeners = NULL;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error) || listenCount == 0) {
        fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], allowHost);
    char *ids = IceComposeNetworkIdList(listenCount, listeners);
    printf("ADDRESS %s\n", ids);
    fflush(stdout);
    free(ids);

    char input[256];
    size_t held = 0;
    for (;;) {
        struct pollfd fds[16];
        int n = 0;
        fds[n].fd = STDIN_FILENO;
        fds[n++].events = POLLIN;
        for (int i = 0; i < listenCount && n < 15; ++i) {
            fds[n].fd = IceGetListenConnectionNumber(listeners[i]);
            fds[n++].events = POLLIN;
        }
        if (clientIce) {
            fds[n].fd = IceConnectionNumber(clientIce);
            fds[n++].events = POLLIN;
        }
        if (poll(fds, (nfds_t)n, -1) < 0)
            continue;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            const ssize_t got = read(STDIN_FILENO, input + held, sizeof input - 1 - held);
            if (got <= 0)
                break;
            held += (size_t)got;
            input[held] = '\0';
            char *end;
            while ((end = strchr(input, '\n'))) {
                *end = '\0';
                if (strcmp(input, "quit") == 0)
                    return 0;
                command(input);
                held -= (size_t)(end + 1 - input);
                memmove(input, end + 1, held + 1);
            }
        }
        for (int i = 0; i < listenCount; ++i) {
            if (!(fds[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus accepted;
            IceConn ice = IceAcceptConnection(listeners[i], &accepted);
            if (!ice || accepted != IceAcceptSuccess)
                continue;
            IceConnectStatus status;
            while ((status = IceConnectionStatus(ice)) == IceConnectPending) {
                if (IceProcessMessages(ice, NULL, NULL) == IceProcessMessagesIOError)
                    break;
            }
            if (status == IceConnectAccepted)
                clientIce = ice;
            else
                IceCloseConnection(ice);
        }
        if (clientIce && n > 1 + listenCount && (fds[n - 1].revents & (POLLIN | POLLHUP))) {
            IceConn ice = clientIce;
            if (IceProcessMessages(ice, NULL, NULL) == IceProcessMessagesIOError) {
                if (client) {
                    SmsCleanUp(client);
                    client = NULL;
                }
                IceSetShutdownNegotiation(ice, False);
                IceCloseConnection(ice);
                clientIce = NULL;
                say("CLOSED");
            }
        }
    }
    return 0;
}
