// A fault the sanitizer check (scripts/checks/asan.sh) must report in the
// program's own code where a test calls it: a read past a heap block in an
// inline function of a header of the program's, which the model's library
// calls too. Built and linked as a test program is, from the plain build's
// object, which holds its own uninstrumented copy of that function: the read
// is seen only if the program runs the library's instrumented copy, the one
// its own callers run.
#include "core/chunkedlist.h"
#include "model/ivotesession.h"

#include <cstddef>
#include <cstdio>
#include <new>

int main()
{
    // Links the library's object that calls size() and holds its copy, as a
    // test that uses the class does.
    int (IVoteSession::*volatile count)() const = &IVoteSession::getVoteCount;
    (void)count;
    using Votes = tallomir::ChunkedList<IVoteElement *>;
    // A list whose block ends before its count, its last member.
    void *block = ::operator new(sizeof(Votes) - sizeof(std::size_t));
    std::printf("%zu\n", static_cast<const Votes *>(block)->size());
    ::operator delete(block);
}
