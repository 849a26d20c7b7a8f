#pragma once

namespace tallomir {

// Hands the room the allocator keeps from freed blocks back to the system.
// After a large passing load (a store's session file text, a course's session
// files read by worker threads) the allocator keeps that room, and the
// program's resident size grows with it rather than with its data. Takes a
// few milliseconds: call it at a quiet point, never per vote.
void giveBackFreeMemory();

} // namespace tallomir
