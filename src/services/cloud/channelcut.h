#pragma once

// How far a cut of a cloud request channel reaches: the wait running now
// only, or that one and every later send of the channel.
enum class ChannelCut { Once, ForGood };
