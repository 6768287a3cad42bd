// Developers' start size: a windowed run with --start-size N puts the player's hole at size
// level N once its match has started, to look at the game at any size without playing up to it.
#pragma once

namespace sinkhole {

class StartSize {
  public:
    explicit StartSize(int size) : size_(size) {}
    // Call after each frame; acts once per match, when the match has started.
    void Apply();
    // A new match gets the size again.
    void Reset() { applied_ = false; }

  private:
    int size_ = 0;  // 0: off
    bool applied_ = false;
};

}  // namespace sinkhole
