// The game's own code lives in namespace sinkhole; this unit keeps the library non-empty while
// folders fill up.
namespace sinkhole {}
