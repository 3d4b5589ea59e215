<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel</name>
    <message>
        <source>Bipolare d&apos;uso generale (tipico)</source>
        <translation>General-purpose bipolar (typical)</translation>
    </message>
    <message>
        <source>JFET a basso rumore (tipico)</source>
        <translation>Low-noise JFET (typical)</translation>
    </message>
    <message>
        <source>CMOS rail-to-rail (tipico)</source>
        <translation>Rail-to-rail CMOS (typical)</translation>
    </message>
    <message>
        <source>Bipolare veloce (tipico)</source>
        <translation>Fast bipolar (typical)</translation>
    </message>
    <message>
        <source>Personalizzato</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Alimentazione [± V]</source>
        <translation>Supply [± V]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per l&apos;alimentazione: scrivi la tensione di ciascun binario, un numero da 0.1 a 1000 (volt), con il punto come separatore decimale.</source>
        <translation>Input error for the supply: type the voltage of each rail, a number from 0.1 to 1000 (volts), with the point as the decimal separator.</translation>
    </message>
    <message>
        <source>Banda da [Hz]</source>
        <translation>Band from [Hz]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per l&apos;inizio della banda: scrivi una frequenza da 1E-6 a 1E12 (hertz), con il punto come separatore decimale. Vuoto: f1 del progetto.</source>
        <translation>Input error for the start of the band: type a frequency from 1E-6 to 1E12 (hertz), with the point as the decimal separator. Empty: the design&apos;s f1.</translation>
    </message>
    <message>
        <source>a [Hz]</source>
        <translation>to [Hz]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la fine della banda: scrivi una frequenza da 1E-6 a 1E12 (hertz), con il punto come separatore decimale. Vuoto: f2 del progetto.</source>
        <translation>Input error for the end of the band: type a frequency from 1E-6 to 1E12 (hertz), with the point as the decimal separator. Empty: the design&apos;s f2.</translation>
    </message>
    <message>
        <source>Temperatura [K]</source>
        <translation>Temperature [K]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la temperatura: scrivi un numero da 0 a 1000 (kelvin), con il punto come separatore decimale.</source>
        <translation>Input error for the temperature: type a number from 0 to 1000 (kelvin), with the point as the decimal separator.</translation>
    </message>
    <message>
        <source>Ingresso [V di picco]</source>
        <translation>Input [V peak]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per l&apos;ampiezza d&apos;ingresso: scrivi un numero da 1E-9 a 1000 (volt di picco), con il punto come separatore decimale.</source>
        <translation>Input error for the input amplitude: type a number from 1E-9 to 1000 (volts peak), with the point as the decimal separator.</translation>
    </message>
    <message>
        <source>Carico [Ω]</source>
        <translation>Load [Ω]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il carico: scrivi un numero da 1 a 1E12 (ohm), con il punto come separatore decimale.</source>
        <translation>Input error for the load: type a number from 1 to 1E12 (ohms), with the point as the decimal separator.</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::AmplifierLibrary</name>
    <message>
        <source>%1 Restano disponibili gli amplificatori forniti con Vorquel.</source>
        <translation>%1 The amplifiers shipped with Vorquel remain available.</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::FormLimits</name>
    <message>
        <source>Segnale massimo</source>
        <translation>Maximum signal</translation>
    </message>
    <message>
        <source>Amplificatore: %1, alimentazione ±%2, carico %3</source>
        <translation>Amplifier: %1, supply ±%2, load %3</translation>
    </message>
    <message>
        <source>ideale</source>
        <translation>ideal</translation>
    </message>
    <message>
        <source>Libreria: %1</source>
        <translation>Library: %1</translation>
    </message>
    <message>
        <source>f = %1: ingresso massimo %2 (%3)</source>
        <translation>f = %1: maximum input %2 (%3)</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::FormNoise</name>
    <message>
        <source>Rumore</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>Amplificatore: %1</source>
        <translation>Amplifier: %1</translation>
    </message>
    <message>
        <source>ideale, senza rumore</source>
        <translation>ideal, noiseless</translation>
    </message>
    <message>
        <source>La banda va da una frequenza più bassa a una più alta.</source>
        <translation>The band goes from a lower frequency to a higher one.</translation>
    </message>
    <message>
        <source>Quote della potenza di rumore</source>
        <translation>Shares of the noise power</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::LimitsScene</name>
    <message>
        <source>il limite dell&apos;escursione d&apos;uscita</source>
        <translation>the output swing limit</translation>
    </message>
    <message>
        <source>il limite dello slew rate</source>
        <translation>the slew-rate limit</translation>
    </message>
    <message>
        <source>il limite della corrente d&apos;uscita</source>
        <translation>the output current limit</translation>
    </message>
    <message>
        <source>nessun circuito</source>
        <translation>no circuit</translation>
    </message>
    <message>
        <source>escursione</source>
        <translation>swing</translation>
    </message>
    <message>
        <source>slew rate</source>
        <translation>slew rate</translation>
    </message>
    <message>
        <source>corrente</source>
        <translation>current</translation>
    </message>
    <message>
        <source>circuito instabile con questo amplificatore: nessun segnale da limitare</source>
        <translation>circuit unstable with this amplifier: no signal to limit</translation>
    </message>
    <message>
        <source>nessuna escursione d&apos;uscita con questa alimentazione</source>
        <translation>no output swing with this supply</translation>
    </message>
    <message>
        <source>limite: %1</source>
        <translation>limit: %1</translation>
    </message>
    <message>
        <source>ingresso: %1</source>
        <translation>input: %1</translation>
    </message>
    <message>
        <source>; attenzione: ±%1 è fuori dal campo di alimentazione dell&apos;operazionale (da %2 a %3 tra i binari)</source>
        <translation>; warning: ±%1 is outside the op-amp&apos;s supply range (%2 to %3 between the rails)</translation>
    </message>
    <message>
        <source>Con %1 in ingresso a fo l&apos;uscita è %2 di picco: entro i limiti</source>
        <translation>With %1 at the input at fo the output is %2 peak: within the limits</translation>
    </message>
    <message>
        <source>Con %1 in ingresso a fo l&apos;uscita sarebbe %2 di picco: l&apos;alimentazione di ±%3 non supera il margine dell&apos;uscita dai binari (%4)</source>
        <translation>With %1 at the input at fo the output would be %2 peak: the ±%3 supply does not exceed the output&apos;s margin from the rails (%4)</translation>
    </message>
    <message>
        <source>Con %1 in ingresso a fo l&apos;uscita sarebbe %2 di picco: supera del %3 % %4 (%5 di picco)</source>
        <translation>With %1 at the input at fo the output would be %2 peak: it exceeds %4 by %3 % (%5 peak)</translation>
    </message>
    <message>
        <source>senza limite</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>A fo l&apos;ingresso più grande è %1 (%2, %3, %4)</source>
        <translation>At fo the largest input is %1 (%2, %3, %4)</translation>
    </message>
    <message>
        <source>nessun GBW basta con questo A0</source>
        <translation>no GBW is enough with this A0</translation>
    </message>
    <message>
        <source>qualsiasi</source>
        <translation>any</translation>
    </message>
    <message>
        <source>Per fo entro l&apos;1 % e Q entro il 5 %: %1; per %2 di picco a fo: slew rate ≥ %3 V/µs; rumore: en ≤ %4, in ≤ %5</source>
        <translation>For fo within 1 % and Q within 5 %: %1; for %2 peak at fo: slew rate ≥ %3 V/µs; noise: en ≤ %4, in ≤ %5</translation>
    </message>
    <message>
        <source>rumore</source>
        <translation>noise</translation>
    </message>
    <message>
        <source>alimentazione</source>
        <translation>supply</translation>
    </message>
    <message>
        <source>segnale a fo</source>
        <translation>signal at fo</translation>
    </message>
    <message>
        <source>%1: adatto</source>
        <translation>%1: suitable</translation>
    </message>
    <message>
        <source>%1: non adatto (%2)</source>
        <translation>%1: not suitable (%2)</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::NoiseScene</name>
    <message>
        <source>nessun circuito</source>
        <translation>no circuit</translation>
    </message>
    <message>
        <source>circuito instabile con questo amplificatore: nessun rumore da calcolare</source>
        <translation>circuit unstable with this amplifier: no noise to compute</translation>
    </message>
    <message>
        <source>nessun diagramma con questi valori</source>
        <translation>no plot with these values</translation>
    </message>
    <message>
        <source>nessun rumore: temperatura di 0 K e amplificatore senza rumore</source>
        <translation>no noise: a temperature of 0 K and a noiseless amplifier</translation>
    </message>
    <message>
        <source>totale</source>
        <translation>total</translation>
    </message>
    <message>
        <source>resistori</source>
        <translation>resistors</translation>
    </message>
    <message>
        <source>en dell&apos;operazionale</source>
        <translation>op-amp en</translation>
    </message>
    <message>
        <source>in dell&apos;operazionale</source>
        <translation>op-amp in</translation>
    </message>
    <message>
        <source>Densità di rumore in uscita a fo: %1</source>
        <translation>Output noise density at fo: %1</translation>
    </message>
    <message>
        <source>Rumore integrato da %1 a %2: %3 efficaci</source>
        <translation>Noise integrated from %1 to %2: %3 rms</translation>
    </message>
    <message>
        <source>Riferito all&apos;ingresso a fo: %1</source>
        <translation>Referred to the input at fo: %1</translation>
    </message>
</context>
</TS>
