/*
 * Turns GPU timestamps into milliseconds per pass, one frame late: EndFrame flips between two
 * query sets and reads the older, while browser builds do nothing.
 */
#include "engine/render/pass_timer.h"

namespace engine {

#ifdef __EMSCRIPTEN__

void PassTimer::Create() {}
void PassTimer::Destroy() {}
void PassTimer::EndFrame(RenderPassTimes&) {}

#else

void PassTimer::Create() {
    for (auto& set : queries_) {
        glGenQueries(kMarks, set.data());
    }
}

void PassTimer::Destroy() {
    for (auto& set : queries_) {
        if (set[0]) {
            glDeleteQueries(kMarks, set.data());
            set = {};
        }
    }
}

void PassTimer::EndFrame(RenderPassTimes& out) {
    issued_[current_] = true;
    current_ ^= 1;
    // On the first frame the other set has no stamps to read yet.
    if (!issued_[current_]) {
        return;
    }
    const auto& set = queries_[current_];
    GLint ready = 0;
    // The mark stamped last answers for the whole set; while it is pending, `out` keeps its
    // earlier values.
    glGetQueryObjectiv(set[kSeeThrough], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) {
        return;
    }
    std::array<GLuint64, kMarks> t{};
    for (int i = 0; i < kMarks; ++i) {
        glGetQueryObjectui64v(set[i], GL_QUERY_RESULT, &t[i]);
    }
    // Timestamps are nanoseconds: 2,500,000 apart gives 2.5 ms.
    auto ms = [&t](Mark a, Mark b) { return static_cast<double>(t[b] - t[a]) * 1e-6; };
    out.shadow = ms(kStart, kShadow);
    out.props = ms(kShadow, kProps);
    out.ground = ms(kProps, kGround);
    out.seeThrough = ms(kGround, kSeeThrough);
    out.total = ms(kStart, kSeeThrough);
    out.valid = true;
}

#endif

}  // namespace engine
