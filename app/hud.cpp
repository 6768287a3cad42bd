/*
 * Paints one frame of the match display straight into ImGui's background draw list. DrawHud sets
 * up a Painter from the window size and the body font's height, and the match phase then selects
 * which of the other functions run. They read the finished HudView, and nothing carries over to
 * the next frame. Later calls paint over earlier ones, so panels come before their text and the
 * notice comes last. Positions are fractions of the window or multiples of p.u, which lets the
 * layout follow window and font size.
 */
#include "app/hud.h"

#include "app/hud_painter.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <imgui.h>

namespace sinkhole {

namespace {

void DrawLoading(const Painter& p, const HudView& v, const HudFonts& f) {
    p.dl->AddRectFilled(ImVec2(0, 0), ImVec2(p.w, p.h), Col(kLoadingBackdrop));
    p.Centred(f.huge, p.w * 0.5f, p.h * 0.22f, kText, "SINKHOLE", f.huge->FontSize * 0.6f);
    const float barW = p.w * 0.5f;
    const float barY = p.h * 0.58f;
    // Without a text of its own the bar is labelled with the rounded fill: 0.456 gives "46%".
    const std::string label =
        v.loadingText.empty() ? fmt::format("{:.0f}%", v.loadingFill * 100.0f) : v.loadingText;
    p.Centred(f.body, p.w * 0.5f, barY - p.u * 1.5f, kText, label);
    p.Bar(ImVec2((p.w - barW) * 0.5f, barY), ImVec2((p.w + barW) * 0.5f, barY + p.u * 0.7f),
          v.loadingFill);
    if (!v.tip.empty()) {
        // Size and Text get the same wrap width, so the measured block is the drawn one. A tip
        // shorter than that is centred by its real width; the lines of a longer one share a left
        // edge.
        const float wrap = p.w * 0.6f;
        const ImVec2 sz = p.Size(f.body, v.tip, wrap);
        p.Text(f.body, ImVec2((p.w - sz.x) * 0.5f, barY + p.u * 2.5f), kText, v.tip, wrap);
    }
}

void DrawCountdown(const Painter& p, const HudView& v, const HudFonts& f) {
    const std::string n = std::to_string(v.countdown);
    const ImVec2 sz = p.Size(f.huge, n);
    p.Centred(f.huge, p.w * 0.5f, p.h * 0.42f - sz.y * 0.5f, kText, n);
}

// The mode's own figure, top centre: the clock, the holes left, or the clearance bar.
void DrawModeFigure(const Painter& p, const HudView& v, const HudFonts& f) {
    const float top = p.u * 0.6f;
    std::string figure;
    if (v.mode == GameMode::Timer) {
        figure = v.timeText;
    } else if (v.mode == GameMode::BattleRoyale) {
        figure = v.playersText;
    } else if (v.mode == GameMode::SpeedRun) {
        const float barW = p.w * 0.34f;
        const ImVec2 a((p.w - barW) * 0.5f, top);
        const ImVec2 b((p.w + barW) * 0.5f, top + p.u * 1.4f);
        p.Panel(ImVec2(a.x - p.u * 0.3f, a.y - p.u * 0.3f),
                ImVec2(b.x + p.u * 0.3f, b.y + p.u * 0.3f));
        p.Bar(a, b, v.progressFill);
        p.Centred(f.body, p.w * 0.5f, top + p.u * 0.2f, kText, v.progressText);
        return;
    }
    // No text, no panel: an empty string would still measure one line high and leave a bare box.
    if (figure.empty()) {
        return;
    }
    const ImVec2 sz = p.Size(f.title, figure);
    p.Panel(ImVec2((p.w - sz.x) * 0.5f - p.u * 0.6f, top - p.u * 0.2f),
            ImVec2((p.w + sz.x) * 0.5f + p.u * 0.6f, top + sz.y + p.u * 0.2f));
    p.Centred(f.title, p.w * 0.5f, top, kText, figure);
}

void DrawPlayerFigures(const Painter& p, const HudView& v, const HudFonts& f) {
    const ImVec2 at(p.u * 0.8f, p.u * 0.6f);
    const std::string size = fmt::format("Size {}", v.sizeLevel);
    const std::string points = fmt::format("{} pts", v.points);
    const std::string kills = v.kills > 0 ? fmt::format("{} kills", v.kills) : std::string();
    const float width =
        std::max({p.Size(f.body, size).x, p.Size(f.title, points).x, p.Size(f.body, kills).x});
    const float height = f.body->FontSize * (kills.empty() ? 1.0f : 2.0f) + f.title->FontSize;
    p.Panel(ImVec2(at.x - p.u * 0.4f, at.y - p.u * 0.3f),
            ImVec2(at.x + width + p.u * 0.4f, at.y + height + p.u * 0.3f));
    p.Text(f.title, at, kHighlight, points);
    p.Text(f.body, ImVec2(at.x, at.y + f.title->FontSize), kText, size);
    if (!kills.empty()) {
        p.Text(f.body, ImVec2(at.x, at.y + f.title->FontSize + f.body->FontSize), kText, kills);
    }
}

void DrawRanking(const Painter& p, const HudView& v, const HudFonts& f) {
    if (v.ranking.empty()) {
        return;
    }
    const float rowH = f.body->FontSize * 1.15f;
    const float width = p.u * 11.0f;
    const float right = p.w - p.u * 0.8f;
    const float left = right - width;
    float y = p.u * 0.6f;
    // RankingRows returns more than five rows only when it adds the player's own lower one. Six
    // rows then need 6 + 1 for the title + 0.5 for the gap = 7.5 row heights.
    const bool gap = v.ranking.size() > static_cast<size_t>(HudReader::kRankingRows);
    const float height = rowH * (static_cast<float>(v.ranking.size()) + 1.0f + (gap ? 0.5f : 0.0f));
    p.Panel(ImVec2(left - p.u * 0.4f, y - p.u * 0.3f),
            ImVec2(right + p.u * 0.4f, y + height + p.u * 0.3f));
    p.Text(f.body, ImVec2(left, y), kText, v.rankingTitle);
    y += rowH;
    for (size_t i = 0; i < v.ranking.size(); ++i) {
        const HudRankRow& r = v.ranking[i];
        if (i == static_cast<size_t>(HudReader::kRankingRows)) {
            y += rowH * 0.5f;  // the player's own place, apart from the top five
        }
        const engine::Color c = r.isPlayer ? kHighlight : kText;
        if (r.isPlayer) {
            p.Panel(ImVec2(left - p.u * 0.2f, y), ImVec2(right + p.u * 0.2f, y + rowH),
                    engine::Color{1.0f, 0.82f, 0.25f, 0.22f});
        }
        const std::string points = std::to_string(r.points);
        const float pointsW = p.Size(f.body, points).x;
        const std::string place = fmt::format("{}.", r.place);
        p.Text(f.body, ImVec2(left, y), c, place);
        // Long names stop short of the points column.
        p.dl->PushClipRect(ImVec2(left + p.u * 1.8f, y),
                           ImVec2(right - pointsW - p.u * 0.5f, y + rowH), true);
        p.Text(f.body, ImVec2(left + p.u * 1.8f, y), c, r.name);
        // Popped before the points are drawn, since they lie to the right of the name's clip area
        // and would be cut off.
        p.dl->PopClipRect();
        p.Text(f.body, ImVec2(right - pointsW, y), c, points);
        y += rowH;
    }
}

// The first line is measured and drawn in two pieces because the name has its own colour; the
// second piece starts where the first ends, and the pair is centred as a whole.
void DrawRespawn(const Painter& p, const HudView& v, const HudFonts& f) {
    const std::string lead = "Eaten by ";
    const std::string name = v.eatenBy.empty() ? std::string("?") : v.eatenBy;
    const std::string back = v.respawnText.empty() ? "" : "Back in " + v.respawnText;
    const float leadW = p.Size(f.title, lead).x;
    const float nameW = p.Size(f.title, name).x;
    const float width = std::max(leadW + nameW, p.Size(f.body, back).x);
    const float y = p.h * 0.64f;
    const float height = f.title->FontSize + (back.empty() ? 0.0f : f.body->FontSize * 1.2f);
    p.Panel(ImVec2((p.w - width) * 0.5f - p.u, y - p.u * 0.4f),
            ImVec2((p.w + width) * 0.5f + p.u, y + height + p.u * 0.4f));
    const float x = (p.w - leadW - nameW) * 0.5f;
    p.Text(f.title, ImVec2(x, y), kText, lead);
    engine::Color nameColor = v.eatenByColor;
    nameColor.a = 1.0f;
    p.Text(f.title, ImVec2(x + leadW, y), nameColor, name);
    if (!back.empty()) {
        p.Centred(f.body, p.w * 0.5f, y + f.title->FontSize + f.body->FontSize * 0.2f, kText, back);
    }
}

// Collects the lines before drawing because their number sets the panel's height, and the panel
// has to be painted first.
void DrawEnd(const Painter& p, const HudView& v, const HudFonts& f) {
    p.dl->AddRectFilled(ImVec2(0, 0), ImVec2(p.w, p.h), Col(kDim));
    std::vector<std::string> lines;
    // This follows on from the title, so it has to be the first line. An empty v.end compares
    // unequal to every MatchEnd, so a match without a result skips it.
    if (v.end == MatchEnd::BattleRoyale && v.endPlace > 1 && !v.eatenBy.empty()) {
        lines.push_back("by " + v.eatenBy);
    }
    // ReadEnd sets endOf just for a match that ran out of time: second among eight reads "Place 2
    // of 8", while a battle royale gives "Place 2". Place 0 drops the line.
    if (v.endPlace > 0) {
        lines.push_back(v.endOf > 0 ? fmt::format("Place {} of {}", v.endPlace, v.endOf)
                                    : fmt::format("Place {}", v.endPlace));
    }
    if (v.mode == GameMode::SpeedRun) {
        lines.push_back(fmt::format("Cleared {:.1f}%", v.endCleared * 100.0f));
    }
    lines.push_back(fmt::format("Points {}", v.endPoints));
    lines.push_back(fmt::format("Experience +{}", v.endXp));
    const std::string hint = "Enter: play again \u00b7 Esc: quit";

    const float lineH = f.title->FontSize * 1.2f;
    const float width = std::max(p.w * 0.42f, p.Size(f.body, hint).x + p.u * 2.0f);
    // Must agree with the steps of y below: 1.6 title heights are the title and its 0.6 gap, each
    // line takes lineH, and 2.2 body heights leave room for the hint, whose top is 1.2 above the
    // lower edge.
    const float height = f.title->FontSize * 1.6f + lineH * static_cast<float>(lines.size()) +
                         f.body->FontSize * 2.2f;
    const ImVec2 a((p.w - width) * 0.5f, (p.h - height) * 0.5f);
    const ImVec2 b((p.w + width) * 0.5f, (p.h + height) * 0.5f);
    p.Panel(ImVec2(a.x, a.y - p.u), ImVec2(b.x, b.y + p.u),
            engine::Color{0.05f, 0.07f, 0.12f, 0.85f});
    float y = a.y;
    y += p.Centred(f.title, p.w * 0.5f, y, kHighlight, v.endTitle) + f.title->FontSize * 0.6f;
    for (const std::string& line : lines) {
        p.Centred(f.title, p.w * 0.5f, y, kText, line, f.title->FontSize * 0.8f);
        y += lineH;
    }
    p.Centred(f.body, p.w * 0.5f, b.y - f.body->FontSize * 1.2f, kText, hint);
}

// The notice's lines at the foot of the screen, each shrunk to fit a narrow (portrait) screen.
void DrawNotice(const Painter& p, const std::string& notice, const HudFonts& f) {
    std::vector<std::string> lines;
    // Runs at least once, and what follows the last line break counts as a line too: two words
    // with a break between them give two lines, and a break at the very end adds an empty one.
    for (size_t from = 0;;) {
        const size_t nl = notice.find('\n', from);
        lines.push_back(notice.substr(from, nl == std::string::npos ? nl : nl - from));
        if (nl == std::string::npos) {
            break;
        }
        from = nl + 1;
    }
    // The block grows upwards: the last line's top is always 1.8 units above the bottom edge, and
    // with two lines the first starts at 3.0.
    float y = p.h - p.u * (0.6f + 1.2f * static_cast<float>(lines.size()));
    for (const std::string& line : lines) {
        const float width = p.Size(f.body, line, 0.0f, 0.0f).x;
        const float fit = p.w * 0.94f;
        // Text width scales with its size, so one division is enough: 1175 wide at size 25 in a
        // 1000-wide window has 940 to fit, giving 25 * 940 / 1175 = 20.
        const float px = width > fit ? f.body->FontSize * fit / width : f.body->FontSize;
        p.Centred(f.body, p.w * 0.5f, y, kHighlight, line, px);
        y += p.u * 1.2f;
    }
}

}  // namespace

// Needs loaded fonts: the body font is dereferenced in every phase, before anything is drawn.
void DrawHud(const HudView& v, const HudFonts& fonts) {
    const ImGuiIO& io = ImGui::GetIO();
    Painter p;
    p.dl = ImGui::GetBackgroundDrawList();
    p.w = io.DisplaySize.x;
    p.h = io.DisplaySize.y;
    p.u = fonts.body->FontSize;
    switch (v.phase) {
        case MatchPhase::Loading:
            DrawLoading(p, v, fonts);
            break;
        case MatchPhase::Countdown:
            DrawCountdown(p, v, fonts);
            break;
        case MatchPhase::Playing:
        case MatchPhase::Ended:  // the figures stay up until the end screen comes
            DrawModeFigure(p, v, fonts);
            DrawPlayerFigures(p, v, fonts);
            DrawRanking(p, v, fonts);
            if (v.dead) {
                DrawRespawn(p, v, fonts);
            }
            break;
        case MatchPhase::EndScreenShown:
            DrawEnd(p, v, fonts);
            break;
    }
    if (!v.notice.empty()) {
        DrawNotice(p, v.notice, fonts);
    }
}

}  // namespace sinkhole
