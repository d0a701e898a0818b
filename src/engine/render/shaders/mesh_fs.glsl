// Lit meshes. Lighting runs in linear space: colours come in linear (the uniforms converted by
// the renderer, the vertex colour by the vertex shader) and go out as sRGB. Grey is applied last
// so that "_Grayscale" 1 gives exactly equal r, g and b whatever the fog and light.
//
// Built in variants, by SHADOWS (0 none, 1 hard, 2 soft) and FOG (0 or 1) defined in front: a
// software rasteriser runs both sides of a branch on a uniform, so what a frame does not use
// must not be in its shader at all.
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;   // rgb linear
uniform vec3 uAccent;  // linear
uniform float uGray;
uniform float uRim;
uniform float uSpec;
uniform float uGloss;
uniform float uEmission;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform int uReceive;
uniform float uShadowStrength;
uniform mat4 uLightVP;
uniform sampler2DShadow uShadowMap;
uniform float uTexel;
uniform float uNormalOffset;
uniform float uDepthBias;
uniform vec3 uFogColor;  // linear
uniform vec2 uFogRange;
out vec4 oColor;

vec3 ToSrgb(vec3 c) { return pow(clamp(c, vec3(0.0), vec3(1.0)), vec3(1.0 / 2.2)); }

float Shadow(vec3 n) {
#if SHADOWS == 0
  return 1.0;
#else
  if (uReceive == 0) return 1.0;
  vec4 ls = uLightVP * vec4(vWorld + n * uNormalOffset, 1.0);
  vec3 c = ls.xyz / ls.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float ref = c.z - uDepthBias;
#if SHADOWS == 1
  return texture(uShadowMap, vec3(c.xy, ref));
#else
  // Soft: four filtered taps (each already a 2x2 comparison) on a square 2.5 texels out, turned
  // by 45 degrees on every other pixel, so the steps between them blur into a fine grain.
  vec2 o = uTexel * 2.5 * (mod(gl_FragCoord.x + gl_FragCoord.y, 2.0) < 1.0 ? vec2(0.7071, 0.7071) : vec2(1.0, 0.0));
  vec2 p = vec2(-o.y, o.x);
  return 0.25 * (texture(uShadowMap, vec3(c.xy + o, ref)) + texture(uShadowMap, vec3(c.xy - o, ref)) +
                 texture(uShadowMap, vec3(c.xy + p, ref)) + texture(uShadowMap, vec3(c.xy - p, ref)));
#endif
#endif
}

void main() {
  vec4 base = uColor * vColor;
  vec3 albedo = base.rgb;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 col = albedo;
  if (uLit == 1) {
    vec3 l = -uLightDir;
    vec3 v = normalize(uEye - vWorld);
    float ndl = dot(n, l);
    float wrap = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    float sh = Shadow(n);
    float lit = mix(1.0, sh, uShadowStrength);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), uGloss) * uSpec * step(0.0, ndl) * sh;
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * uRim;
    col = albedo * (ambient + uLightColor * wrap * lit) + uLightColor * highlight + uAccent * rim * (0.4 + 0.6 * lit);
    col = mix(col, albedo, uEmission);
  }
#if FOG
  float f = clamp((length(uEye - vWorld) - uFogRange.x) / max(1e-3, uFogRange.y - uFogRange.x), 0.0, 1.0);
  col = mix(col, uFogColor, f);
#endif
  col = ToSrgb(col);
  float g = dot(col, vec3(0.299, 0.587, 0.114));
  col = mix(col, vec3(g), clamp(uGray, 0.0, 1.0));
  oColor = vec4(col, base.a);
}
