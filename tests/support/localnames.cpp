// Test programs never ask a name server. The program's built-in service
// hosts are names that never resolve, and tests talk to peers on 127.0.0.1
// only; a build machine whose resolver drops queries would make every
// lookup of such a name wait out the resolver's time-outs, and Qt waits for
// pending lookups when the application ends. So any name but a numeric
// address or localhost fails at once, as an unknown name.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <strings.h>

extern "C" {

// Referenced by the link options of the test-support library, so that every
// test program carries this file.
int tm_local_names_only = 1;

int getaddrinfo(const char *node, const char *service, const struct addrinfo *hints, struct addrinfo **res)
{
    using Resolver = int (*)(const char *, const char *, const struct addrinfo *, struct addrinfo **);
    static const auto real = reinterpret_cast<Resolver>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node) {
        unsigned char address[sizeof(struct in6_addr)];
        const bool numeric = inet_pton(AF_INET, node, address) == 1 || inet_pton(AF_INET6, node, address) == 1;
        if (!numeric && strcasecmp(node, "localhost") != 0)
            return EAI_NONAME;
    }
    return real ? real(node, service, hints, res) : EAI_FAIL;
}
}
