/*
 * Simulates how an sRGB colour is seen, converts it to CIELAB and measures the distance between
 * two such colours. seenWith and cieLab both decode to linear light first, because their matrices
 * hold only there; seenWith encodes again, so its result can go straight into cieLab. The two
 * seen... functions at the end chain these steps, and nothing keeps state between calls.
 */
#include "palette/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace outrider {

namespace {

// The sRGB curve has a straight piece near black and a power above it; toGamma is the inverse,
// with its threshold on the linear side (0.04045 / 12.92 is about 0.0031308).
float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toGamma(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }
glm::vec3 linear(glm::vec3 c) { return {toLinear(c.r), toLinear(c.g), toLinear(c.b)}; }
glm::vec3 gamma(glm::vec3 c) { return {toGamma(c.r), toGamma(c.g), toGamma(c.b)}; }

// Rows as published; glm's matrices are column-major, hence the transpose.
glm::mat3 rows(glm::vec3 a, glm::vec3 b, glm::vec3 c) { return glm::transpose(glm::mat3(a, b, c)); }

// The coefficients of each row add up to 1 within rounding, so greys and white pass through
// unchanged. Typical gets the identity.
glm::mat3 simulation(ColourVision vision) {
  switch (vision) {
    case ColourVision::Protanopia:
      return rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                  {-0.003882f, -0.048116f, 1.051998f});
    case ColourVision::Deuteranopia:
      return rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                  {-0.011820f, 0.042940f, 0.968881f});
    case ColourVision::Tritanopia:
      return rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                  {0.004733f, 0.691367f, 0.303900f});
    case ColourVision::Typical:
      break;
  }
  return glm::mat3(1.0f);
}

// The straight piece avoids the cube root's endless slope at 0 and meets it at the threshold: both
// give 6/29 there. At t = 0 the result is 16/116, which makes the lightness exactly 0.
float labCurve(float t) { return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f; }

double radians(double degrees) { return degrees * M_PI / 180.0; }
double degrees(double radians) { return radians * 180.0 / M_PI; }
double pow7(double x) { return std::pow(x, 7.0); }

}  // namespace

glm::vec3 seenWith(ColourVision vision, glm::vec3 srgb) {
  const glm::vec3 seen = simulation(vision) * linear(glm::clamp(srgb, 0.0f, 1.0f));
  // The matrices can leave the displayable range: pure blue under protanopia gives a red of about
  // -0.205, which becomes 0 here.
  return gamma(glm::clamp(seen, 0.0f, 1.0f));
}

glm::vec3 cieLab(glm::vec3 srgb) {
  const glm::vec3 l = linear(glm::clamp(srgb, 0.0f, 1.0f));
  const glm::vec3 xyz = glm::transpose(glm::mat3({0.4124564f, 0.3575761f, 0.1804375f},
                                                 {0.2126729f, 0.7151522f, 0.0721750f},
                                                 {0.0193339f, 0.1191920f, 0.9503041f})) *
                        l;
  // This is also what the matrix above gives for sRGB white, so white comes out as lightness 100
  // with a and b at about 0.
  const glm::vec3 white{0.95047f, 1.0f, 1.08883f};
  const float fx = labCurve(xyz.x / white.x), fy = labCurve(xyz.y / white.y), fz = labCurve(xyz.z / white.z);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float colourDifference(glm::vec3 labA, glm::vec3 labB) {
  // Sharma, Wu and Dalal's statement of CIEDE2000, in doubles: hue angles near
  // the wrap-around are sensitive.
  const double l1 = labA.x, a1 = labA.y, b1 = labA.z, l2 = labB.x, a2 = labB.y, b2 = labB.z;
  const double meanC = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
  // Stretches the a axis for dull colours: g is 0.5 at zero chroma, about 0.146 at a mean chroma
  // of 25, and nears 0 for vivid ones.
  const double g = 0.5 * (1.0 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25.0))));
  const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
  const double c1 = std::hypot(a1p, b1), c2 = std::hypot(a2p, b2);
  // A grey has no hue, so it gets 0 by agreement; the others are brought from atan2's -180..180
  // into 0..360.
  auto hue = [](double b, double a) { return a == 0.0 && b == 0.0 ? 0.0 : std::fmod(degrees(std::atan2(b, a)) + 360.0, 360.0); };
  const double h1 = hue(b1, a1p), h2 = hue(b2, a2p);

  const double dL = l2 - l1, dC = c2 - c1;
  double dh = 0.0;
  if (c1 * c2 != 0.0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 30 degrees the raw -320 becomes 40.
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));

  const double meanL = (l1 + l2) / 2.0, meanCp = (c1 + c2) / 2.0;
  // If either colour is grey its hue is 0, so the plain sum is the other one's hue. Otherwise the
  // mean must lie on the short arc: 350 and 30 give (380 - 360) / 2 = 10, not 190.
  double meanH = h1 + h2;
  if (c1 * c2 != 0.0) {
    if (std::abs(h1 - h2) <= 180.0) meanH = (h1 + h2) / 2.0;
    else meanH = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
                   0.32 * std::cos(radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(radians(4.0 * meanH - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
  const double rC = 2.0 * std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25.0)));
  const double sL = 1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
  const double sC = 1.0 + 0.045 * meanCp, sH = 1.0 + 0.015 * meanCp * t;
  // Couples chroma and hue differences; dTheta peaks at a mean hue of 275, so the term matters
  // mainly among blues.
  const double rT = -std::sin(radians(2.0 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return static_cast<float>(std::sqrt(l * l + c * c + h * h + rT * c * h));
}

float seenDifference(ColourVision vision, glm::vec3 srgbA, glm::vec3 srgbB) {
  return colourDifference(cieLab(seenWith(vision, srgbA)), cieLab(seenWith(vision, srgbB)));
}

float seenHueDifference(ColourVision vision, glm::vec3 srgbA, glm::vec3 srgbB) {
  glm::vec3 a = cieLab(seenWith(vision, srgbA)), b = cieLab(seenWith(vision, srgbB));
  // Equal lightness makes dL 0 and, being 50, sL 1; chroma and hue do not depend on it. Black and
  // white therefore come out nearly 0 apart.
  a.x = b.x = 50.0f;
  return colourDifference(a, b);
}

}  // namespace outrider
