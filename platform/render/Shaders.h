#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace outrider::shaders {

inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform float u_normalOffset;
uniform vec4 u_uvTransform;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_colour;
out vec2 v_uv;
out vec3 v_shadow;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 n = normalize(u_normalMatrix * a_normal);
  v_world = world.xyz;
  v_normal = n;
  v_colour = a_colour;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  v_shadow = (u_shadowMatrix * vec4(world.xyz + n * u_normalOffset, 1.0)).xyz;
  gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_colour;
in vec2 v_uv;
in vec3 v_shadow;
uniform vec4 u_colour;
uniform vec3 u_emission;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform float u_useTexture;
uniform float u_lit;
uniform float u_doubleSided;
uniform float u_shadowAmount;   // strength, or 0 when this surface takes no shadow
uniform vec2 u_shadowTexel;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColour;
uniform vec3 u_fog;             // start, 1 / (end - start), amount
out vec4 o_colour;

float sunVisibility(vec3 s) {
  if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  vec2 t = u_shadowTexel * 0.75;
  float sum = texture(u_shadowMap, vec3(s.xy + vec2(-t.x, -t.y), s.z));
  sum += texture(u_shadowMap, vec3(s.xy + vec2(t.x, -t.y), s.z));
  sum += texture(u_shadowMap, vec3(s.xy + vec2(-t.x, t.y), s.z));
  sum += texture(u_shadowMap, vec3(s.xy + vec2(t.x, t.y), s.z));
  // Fade out towards the edge of the covered area instead of ending in a line.
  vec2 edge = min(s.xy, 1.0 - s.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, sum * 0.25, fade);
}

void main() {
  vec4 base = u_colour * v_colour;
  if (u_useTexture > 0.5) base *= texture(u_texture, v_uv);
  vec3 c = base.rgb;
  if (u_lit > 0.5) {
    vec3 n = normalize(v_normal);
    if (u_doubleSided > 0.5 && !gl_FrontFacing) n = -n;
    float ndl = max(dot(n, u_toSun), 0.0);
    float sun = ndl;
    if (u_shadowAmount > 0.0 && ndl > 0.0) sun *= 1.0 - u_shadowAmount * (1.0 - sunVisibility(v_shadow));
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    c *= ambient + u_sunColour * sun;
  }
  c += u_emission;
  if (u_fog.z > 0.0) {
    float f = clamp((length(v_world - u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
    c = mix(c, u_fogColour, f);
  }
  o_colour = vec4(c, base.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightModelViewProj;
void main() { gl_Position = u_lightModelViewProj * vec4(a_position, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

inline constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverseViewProj;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform float u_sunDisc;
out vec4 o_colour;
void main() {
  vec4 a = u_inverseViewProj * vec4(v_ndc, -1.0, 1.0);
  vec4 b = u_inverseViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_zenith, pow(dir.y, 0.55))
                        : mix(u_horizon, u_ground, clamp(pow(-dir.y, 0.35), 0.0, 1.0));
  float s = max(dot(dir, u_toSun), 0.0);
  c += u_sunDisc * (u_sunColour * (smoothstep(0.9985, 0.9992, s) * 0.9 + pow(s, 24.0) * 0.22));
  o_colour = vec4(c, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in float a_size;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
out vec2 v_corner;
out vec4 v_colour;
out float v_fog;
void main() {
  vec3 p = a_position + (u_right * a_corner.x + u_up * a_corner.y) * (a_size * 0.5);
  v_corner = a_corner;
  v_colour = a_colour;
  v_fog = clamp((length(a_position - u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
  gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in vec4 v_colour;
in float v_fog;
uniform float u_additive;
out vec4 o_colour;
void main() {
  float d = length(v_corner);
  if (d >= 1.0) discard;
  float a = v_colour.a * (1.0 - smoothstep(0.45, 1.0, d)) * (1.0 - v_fog);
  // Additive blending adds colour weighted by alpha; alpha blending uses it as coverage.
  o_colour = u_additive > 0.5 ? vec4(v_colour.rgb * a, 1.0) : vec4(v_colour.rgb, a);
}
)";

inline constexpr const char* k2DVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 a_colour2;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec4 a_extra;
uniform mat4 u_transform;
out vec2 v_local;
out vec4 v_colour;
out vec4 v_colour2;
flat out vec4 v_shape;
flat out vec4 v_extra;
void main() {
  v_local = a_local;
  v_colour = a_colour;
  v_colour2 = a_colour2;
  v_shape = a_shape;
  v_extra = a_extra;
  gl_Position = u_transform * vec4(a_position, 0.0, 1.0);
}
)";

// Shapes are drawn from their distance functions so edges stay smooth at any
// scale: kind 0 plain, 1 rounded box, 2 disc / ring / arc, 3 glyph, 4 image.
inline constexpr const char* k2DFragment = R"(#version 300 es
precision highp float;
in vec2 v_local;
in vec4 v_colour;
in vec4 v_colour2;
flat in vec4 v_shape;
flat in vec4 v_extra;
uniform sampler2D u_texture;
out vec4 o_colour;

float coverage(float d) {
  float w = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
  int kind = int(v_shape.x + 0.5);
  vec4 c = v_colour;
  if (kind == 1) {
    vec2 half_ = v_shape.yz;
    float r = min(v_shape.w, min(half_.x, half_.y));
    vec2 q = abs(v_local) - half_ + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    if (v_extra.x > 0.0) d = abs(d + v_extra.x * 0.5) - v_extra.x * 0.5;
    c.a *= coverage(d);
  } else if (kind == 2) {
    float radius = v_shape.y;
    float len = length(v_local);
    float d = len - radius;
    if (v_extra.x > 0.0) d = abs(d + v_extra.x * 0.5) - v_extra.x * 0.5;
    if (v_extra.z - v_extra.y < 6.2831) {
      // Arc: angles measured from +x towards +y (down on screen).
      float a = atan(v_local.y, v_local.x);
      float mid = (v_extra.y + v_extra.z) * 0.5;
      float halfSpan = (v_extra.z - v_extra.y) * 0.5;
      float off = abs(mod(a - mid + 3.14159265, 6.2831853) - 3.14159265);
      d = max(d, (off - halfSpan) * max(len, 1.0));
    }
    c.a *= coverage(d);
  } else if (kind == 3) {
    float sd = texture(u_texture, v_local).r;
    float w = max(fwidth(sd), 1e-4) * 0.7;
    float fill = smoothstep(0.5 - w, 0.5 + w, sd);
    if (v_extra.y > 0.0 && v_extra.y < 0.5) {
      float outline = smoothstep(v_extra.y - w, v_extra.y + w, sd);
      vec4 o = v_colour2;
      c = vec4(mix(o.rgb, c.rgb, fill), mix(o.a * outline, c.a, fill));
    } else {
      c.a *= fill;
    }
  } else if (kind == 4) {
    c *= texture(u_texture, v_local);
  }
  if (c.a <= 0.0) discard;
  o_colour = c;
}
)";

}  // namespace outrider::shaders
