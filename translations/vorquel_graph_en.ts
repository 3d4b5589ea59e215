<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::GraphWindow</name>
    <message>
        <source>Valori del  Modulo</source>
        <translation>Gain values</translation>
    </message>
    <message>
        <source>Valori della Fase</source>
        <translation>Phase values</translation>
    </message>
    <message>
        <source>fase G(f)</source>
        <translation>phase G(f)</translation>
    </message>
    <message>
        <source>moduloG(f)</source>
        <translation>gain G(f)</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Valori del Modulo</source>
        <translation>Gain values</translation>
    </message>
    <message>
        <source>grafico di G(f) fino a 2fo</source>
        <translation>graph of G(f) up to 2fo</translation>
    </message>
    <message>
        <source>graficoVorquel</source>
        <translation>Vorquel graph</translation>
    </message>
    <message>
        <source>grafico di G(f) fino a 20fo</source>
        <translation>graph of G(f) up to 20fo</translation>
    </message>
    <message>
        <source>grafico panoramico Vorquel</source>
        <translation>Vorquel wide graph</translation>
    </message>
    <message>
        <source>|Vo/Vi| e fase da 0 a 2fo</source>
        <translation>|Vo/Vi| and phase from 0 to 2fo</translation>
    </message>
    <message>
        <source>|Vo/Vi| e fase da 0 a 20fo</source>
        <translation>|Vo/Vi| and phase from 0 to 20fo</translation>
    </message>
    <message>
        <source>fase</source>
        <translation>phase</translation>
    </message>
    <message>
        <source>Il grafico è vuoto: disegnalo prima con &quot;Grafico di Vo/Vi&quot;.</source>
        <translation>The graph is empty: draw it first with &quot;Graph of Vo/Vi&quot;.</translation>
    </message>
</context>
</TS>
