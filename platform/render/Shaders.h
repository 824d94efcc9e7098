#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace outrider::shaders {

// The lit program is built in variants: each of TEXTURE, LIT, SHADOWS, FOG and DOUBLE_SIDED is
// defined to 0 or 1 in a header put before these sources. Software rasterisers
// run both sides of a branch, so features a material does not use must not be
// in its program at all. Faces are flat, so light, emission, fog and the
// shadow's strength are worked out per vertex into as few values as the
// variant needs: a pixel's colour is texture * (fill - shade * dark) + add,
// and without a texture or a shadow it is just the interpolated fill. Only
// the shadow lookup with its fade at the map's edge (per pixel, because one
// ground triangle may reach far outside the map) and the texture are per pixel.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_uv;
// Per instance: placement, normal matrix, material colour.
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
layout(location = 11) in vec4 i_colour;
uniform mat4 u_viewProj;
uniform vec3 u_emission;
#if TEXTURE
uniform vec4 u_uvTransform;
out vec2 v_uv;
out vec3 v_add;
#endif
#if LIT
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
#endif
#if SHADOWS
uniform mat4 u_shadowMatrix;
uniform float u_normalOffset;
uniform float u_shadowStrength;
out vec3 v_shadow;
out vec3 v_shade;
#if DOUBLE_SIDED
out vec3 v_shadeBack;
#endif
#endif
#if FOG
uniform vec3 u_cameraPos;
uniform vec3 u_fog;  // start, 1 / (end - start), amount
uniform vec3 u_fogColour;
#endif
out vec4 v_fill;
#if DOUBLE_SIDED
out vec3 v_fillBack;
#endif

// The two shares of a side's colour: what ambient light gives and what the sun adds.
void shares(vec3 n, vec3 keep, vec3 base, out vec3 ambient, out vec3 sun) {
#if LIT
  ambient = keep * base * mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  sun = keep * base * u_sunColour * max(dot(n, u_toSun), 0.0);
#else
  ambient = keep * base;
  sun = vec3(0.0);
#endif
}

void main() {
  vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
  vec4 base = i_colour * a_colour;
#if FOG
  float fog = clamp((length(world.xyz - u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
  vec3 add = (1.0 - fog) * u_emission + fog * u_fogColour;
#else
  float fog = 0.0;
  vec3 add = u_emission;
#endif
  vec3 keep = vec3(1.0 - fog);
  vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
  vec3 ambient, sun;
  shares(n, keep, base.rgb, ambient, sun);
#if DOUBLE_SIDED
  // Both sides, so double-sided surfaces light the side the camera sees.
  vec3 ambientBack, sunBack;
  shares(-n, keep, base.rgb, ambientBack, sunBack);
#endif
#if TEXTURE
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  v_add = add;
  add = vec3(0.0);
#endif
#if SHADOWS
  v_shadow = (u_shadowMatrix * vec4(world.xyz + n * u_normalOffset, 1.0)).xyz;
  // The share of the sun a full shadow takes away; the sun stays in the fill.
  v_shade = sun * u_shadowStrength;
#if DOUBLE_SIDED
  v_shadeBack = sunBack * u_shadowStrength;
#endif
#endif
  v_fill = vec4(ambient + sun + add, base.a);
#if DOUBLE_SIDED
  v_fillBack = ambientBack + sunBack + add;
#endif
  gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
precision mediump sampler2DShadow;
in vec4 v_fill;
#if DOUBLE_SIDED
in vec3 v_fillBack;
#endif
#if TEXTURE
uniform sampler2D u_texture;
in vec2 v_uv;
in vec3 v_add;
#endif
#if SHADOWS
uniform sampler2DShadow u_shadowMap;
in vec3 v_shadow;
in vec3 v_shade;
#if DOUBLE_SIDED
in vec3 v_shadeBack;
#endif
#endif
out vec4 o_colour;

void main() {
  vec4 c = v_fill;
#if DOUBLE_SIDED
  c.rgb = gl_FrontFacing ? c.rgb : v_fillBack;
#endif
#if SHADOWS
#if DOUBLE_SIDED
  vec3 shade = gl_FrontFacing ? v_shade : v_shadeBack;
#else
  vec3 shade = v_shade;
#endif
  // One filtered lookup (a 2x2 comparison), faded out at the edge of the map.
  vec2 edge = min(v_shadow.xy, 1.0 - v_shadow.xy);
  float inside = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * step(v_shadow.z, 1.0);
  c.rgb -= shade * (inside - inside * texture(u_shadowMap, v_shadow));
#endif
#if TEXTURE
  vec4 t = texture(u_texture, v_uv);
  c = vec4(c.rgb * t.rgb + v_add, c.a * t.a);
#endif
  o_colour = c;
}
)";

inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The sky is a dome around the camera with its colours worked out per vertex:
// per-pixel sky shading was the single largest cost of a frame on llvmpipe.
inline constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;  // on the unit sphere
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform float u_radius;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform float u_sunGlow;
out vec3 v_colour;
void main() {
  vec3 dir = normalize(a_position);
  float up = sqrt(abs(dir.y));
  vec3 c = mix(u_horizon, dir.y >= 0.0 ? u_zenith : u_ground, up);
  float s = max(dot(dir, u_toSun), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  v_colour = c + u_sunGlow * u_sunColour * (s16 * s8 * 0.22);
  vec4 p = u_viewProj * vec4(u_cameraPos + dir * u_radius, 1.0);
  // Just inside the far plane: behind everything, never clipped by it.
  gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 v_colour;
out vec4 o_colour;
void main() { o_colour = vec4(v_colour, 1.0); }
)";

// The sun's disc: one small camera-facing quad in the sun's direction.
inline constexpr const char* kSunVertex = R"(#version 300 es
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_toSun;
uniform vec3 u_right;
uniform vec3 u_up;
uniform float u_radius;
out vec2 v_corner;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  v_corner = corner;
  vec3 centre = u_cameraPos + u_toSun * u_radius;
  vec3 p = centre + (u_right * corner.x + u_up * corner.y) * (u_radius * 0.03);
  vec4 clip = u_viewProj * vec4(p, 1.0);
  gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
}
)";

inline constexpr const char* kSunFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
uniform vec3 u_sunColour;
out vec4 o_colour;
void main() {
  float d = length(v_corner);
  float disc = 1.0 - smoothstep(0.45, 0.55, d);
  float halo = (1.0 - smoothstep(0.0, 1.0, d)) * 0.35;
  o_colour = vec4(u_sunColour * (disc * 0.9 + halo), 1.0);
}
)";

// The 3D view drawn at a lower render scale, stretched over the whole screen
// with one triangle (filtered): a plain texture lookup is the cheapest full-screen
// pass the software rasteriser has.
inline constexpr const char* kStretchVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  v_uv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_scene;
in vec2 v_uv;
out vec4 o_colour;
void main() { o_colour = texture(u_scene, v_uv); }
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
// Built once per FlatShading variant (SHADING 0 shapes, 1 arc, 2 glyph, 3
// image, defined in a header put before it): each pays for its own kind only.
inline constexpr const char* k2DFragment = R"(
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

// Hollowed to a ring or frame of the given thickness, when there is one.
float outlined(float d) {
  return v_extra.x > 0.0 ? abs(d + v_extra.x * 0.5) - v_extra.x * 0.5 : d;
}

void main() {
  vec4 c = v_colour;
#if SHADING == 0
  vec2 half_ = v_shape.yz;
  float r = min(v_shape.w, min(half_.x, half_.y));
  vec2 q = abs(v_local) - half_ + r;
  float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float disc = length(v_local) - v_shape.y;
  float d = outlined(v_shape.x > 1.5 ? disc : box);
  c.a *= v_shape.x > 0.5 ? coverage(d) : 1.0;
#elif SHADING == 1
  // Arc: angles measured from +x towards +y (down on screen).
  float len = length(v_local);
  float d = outlined(len - v_shape.y);
  float a = atan(v_local.y, v_local.x);
  float mid = (v_extra.y + v_extra.z) * 0.5;
  float halfSpan = (v_extra.z - v_extra.y) * 0.5;
  float off = abs(mod(a - mid + 3.14159265, 6.2831853) - 3.14159265);
  d = max(d, (off - halfSpan) * max(len, 1.0));
  c.a *= coverage(d);
#elif SHADING == 2
  float sd = texture(u_texture, v_local).r;
  float w = max(fwidth(sd), 1e-4) * 0.7;
  float fill = smoothstep(0.5 - w, 0.5 + w, sd);
  float outline = smoothstep(v_extra.y - w, v_extra.y + w, sd);
  vec4 o = v_colour2;
  vec4 rimmed = vec4(mix(o.rgb, c.rgb, fill), mix(o.a * outline, c.a, fill));
  c = v_extra.y > 0.0 && v_extra.y < 0.5 ? rimmed : vec4(c.rgb, c.a * fill);
#else
  c *= texture(u_texture, v_local);
#endif
  if (c.a <= 0.0) discard;
  o_colour = c;
}
)";

}  // namespace outrider::shaders
