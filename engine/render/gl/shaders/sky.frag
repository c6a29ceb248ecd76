// The sky: a day and a night gradient blended by the sun's height, sun and
// moon discs, stars turning with "StarsRotation" and drifting clouds.
in vec2 v_ndc;
out vec4 o_color;

float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash13(vec3(i, 1.0));
    float b = hash13(vec3(i + vec2(1.0, 0.0), 1.0));
    float c = hash13(vec3(i + vec2(0.0, 1.0), 1.0));
    float d = hash13(vec3(i + vec2(1.0, 1.0), 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

float clouds(vec2 p) {
    float sum = 0.0, amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += valueNoise(p) * amplitude;
        p = p * 2.03 + vec2(1.7, 9.2);
        amplitude *= 0.5;
    }
    return sum;
}

vec3 rotateAbout(vec3 v, vec3 axis, float degrees) {
    float a = radians(degrees);
    float c = cos(a), s = sin(a);
    return v * c + cross(axis, v) * s + axis * dot(axis, v) * (1.0 - c);
}

float stars(vec3 d) {
    vec3 g = d * 90.0;
    vec3 cell = floor(g);
    float h = hash13(cell);
    if (h < 0.94) return 0.0;
    vec3 centre = vec3(hash13(cell + 7.1), hash13(cell + 3.7), hash13(cell + 1.3)) * 0.6 + 0.2;
    float r = length(fract(g) - centre);
    float twinkle = 0.7 + 0.3 * sin(u_time.x * (1.0 + 3.0 * h) + h * 50.0);
    return smoothstep(0.18, 0.0, r) * (h - 0.94) * 16.0 * twinkle;
}

void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - u_cameraPos.xyz);
    vec3 sunDir = u_skySunDirection.xyz;
    vec3 moonDir = u_skyMoonDirection.xyz;
    vec3 sun = u_skySunColor.rgb * u_skySunColor.a;
    vec3 moon = u_skyMoonColor.rgb * u_skyMoonColor.a;

    float day = smoothstep(-0.12, 0.3, sunDir.y);
    float dusk = clamp(1.0 - abs(sunDir.y) * 3.5, 0.0, 1.0) * step(0.0, sunDir.y + 0.2);
    float h = d.y;
    vec3 color = skyGradient(d);

    float starLight = stars(rotateAbout(d, normalize(u_skyStars.xyz + vec3(0.0, 1e-5, 0.0)), u_skyStars.w));
    float night = 1.0 - smoothstep(-0.2, 0.05, sunDir.y);

    // A sun under the horizon leaves no disc or glow behind.
    float sunUp = smoothstep(-0.1, 0.02, sunDir.y);
    float cs = dot(d, sunDir);
    color += sun * sunUp * (smoothstep(0.9994, 0.9997, cs) * 8.0 + pow(clamp(cs, 0.0, 1.0), 200.0) * 0.8 +
                    pow(clamp(cs, 0.0, 1.0), 12.0) * 0.12);
    float cm = dot(d, moonDir);
    float disc = smoothstep(0.9990, 0.9993, cm);
    float craters = 0.8 + 0.2 * valueNoise(d.xy * 900.0);
    color += moon * (disc * 3.0 * craters + pow(clamp(cm, 0.0, 1.0), 60.0) * 0.25);
    color += vec3(0.9, 0.95, 1.0) * starLight * night * step(0.0, h) * (1.0 - disc);

    if (h > 0.0) {
        vec2 uv = d.xz / (h + 0.12) * (0.35 * max(u_skyClouds.y, 0.05)) + u_skyCloudOffset.xy;
        float n = clouds(uv);
        float cover = smoothstep(1.0 - u_skyClouds.x - 0.15, 1.0 - u_skyClouds.x + 0.35, n);
        vec3 lit = mix(vec3(0.03, 0.04, 0.07) + moon * 0.2, vec3(0.95) * (0.5 + 0.5 * sun), day);
        lit = mix(lit, u_skySunColor.rgb * vec3(1.0, 0.6, 0.45), dusk * 0.5);
        color = mix(color, lit, cover * smoothstep(0.0, 0.15, h) * 0.9);
    }
    // The sky is not in the distance fog, but a fog volume around the camera veils it.
    o_color = vec4(encodeColor(applyFog(color, 1.0, fogVolumes(u_cameraPos.xyz + d * 400.0))), 1.0);
}
