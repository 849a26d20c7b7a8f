<?xml version="1.0" encoding="UTF-8"?>
<!-- One question's sheet (QN is the question's number): figures, legend,
     pictures and each student's response. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    xmlns:t="urn:tallomir:report" exclude-result-prefixes="t">
  <xsl:import href="HelperExcel.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>
  <xsl:param name="QN" select="'0'"/>

  <!-- There is one run per question, and each would build its keys anew over
       the whole document: the question is found among the questions, a
       student's answer at the question's place among the answers (where the
       data document writes it; t:child-at finds it there without a walk over
       the answers) or else by its id. -->

  <xsl:template name="legend">
    <xsl:param name="row"/>
    <xsl:param name="style"/>
    <xsl:param name="fill"/>
    <xsl:param name="last"/>
    <xsl:param name="text"/>
    <xsl:call-template name="textCell">
      <xsl:with-param name="ref" select="concat('D', $row)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="value" select="$text"/>
    </xsl:call-template>
    <c r="E{$row}" s="{$fill}"/><c r="F{$row}" s="{$fill}"/><c r="G{$row}" s="{$fill}"/><c r="H{$row}" s="{$fill}"/>
    <c r="I{$row}" s="{$last}"/>
  </xsl:template>

  <xsl:template name="figure">
    <xsl:param name="row"/>
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:param name="style" select="59"/>
    <xsl:call-template name="textCell">
      <xsl:with-param name="ref" select="concat('A', $row)"/>
      <xsl:with-param name="style" select="20"/>
      <xsl:with-param name="value" select="$label"/>
    </xsl:call-template>
    <xsl:call-template name="valueCell">
      <xsl:with-param name="ref" select="concat('B', $row)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="value" select="$value"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="/">
    <xsl:variable name="session" select="ROOT/SESSION"/>
    <xsl:variable name="q" select="/ROOT/SESSION/QUESTIONS/question[@id = concat('q', $QN)]"/>
    <xsl:variable name="qid" select="string($q/@id)"/>
    <xsl:variable name="place" select="count($q[1]/preceding-sibling::question) + 1"/>
    <xsl:variable name="correct" select="normalize-space($q/@CorrectAnswer)"/>
    <xsl:variable name="students" select="$session/STUDENTS/student[$session/TITLE/Hdr/col]"/>
    <worksheet>
      <sheetViews><sheetView workbookViewId="0"/></sheetViews>
      <sheetFormatPr baseColWidth="10" defaultRowHeight="15"/>
      <cols>
        <col min="1" max="1" width="36.83" style="4" customWidth="1"/>
        <col min="2" max="2" width="25.5" style="4" customWidth="1"/>
        <col min="3" max="3" width="13.66" style="4" customWidth="1"/>
        <col min="4" max="8" width="14.66" style="4" customWidth="1"/>
        <col min="9" max="256" width="10.83" style="4" customWidth="1"/>
      </cols>
      <sheetData>
        <row r="1">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A1'"/><xsl:with-param name="style" select="1"/>
            <xsl:with-param name="value" select="concat($session/TITLE/@NAME, ' - ', $q/@name)"/>
          </xsl:call-template>
        </row>
        <row r="2">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A2'"/><xsl:with-param name="style" select="6"/>
            <xsl:with-param name="value" select="$session/TITLE/SESSION"/>
          </xsl:call-template>
        </row>
        <row r="3">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A3'"/><xsl:with-param name="style" select="22"/>
            <xsl:with-param name="value" select="$session/TITLE/sdate"/>
          </xsl:call-template>
        </row>
        <row r="4">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A4'"/><xsl:with-param name="style" select="6"/>
            <xsl:with-param name="value" select="$q/@qType"/>
          </xsl:call-template>
        </row>
        <row r="6">
          <c r="A6" s="18" t="inlineStr"><is><t>Correct Answer</t></is></c>
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'B6'"/><xsl:with-param name="style" select="16"/>
            <xsl:with-param name="value" select="$q/@CorrectAnswer"/>
          </xsl:call-template>
          <xsl:call-template name="legend">
            <xsl:with-param name="row" select="6"/><xsl:with-param name="style" select="27"/>
            <xsl:with-param name="fill" select="28"/><xsl:with-param name="last" select="36"/>
            <xsl:with-param name="text" select="'Legend'"/>
          </xsl:call-template>
        </row>
        <row r="7">
          <c r="A7" s="17"/><c r="B7" s="19"/>
          <xsl:call-template name="legend">
            <xsl:with-param name="row" select="7"/><xsl:with-param name="style" select="29"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="'(NR) = No response'"/>
          </xsl:call-template>
        </row>
        <row r="8">
          <xsl:call-template name="figure">
            <xsl:with-param name="row" select="8"/><xsl:with-param name="label" select="'Possible Points'"/>
            <xsl:with-param name="value" select="$q/@pp"/>
          </xsl:call-template>
          <xsl:call-template name="legend">
            <xsl:with-param name="row" select="8"/><xsl:with-param name="style" select="29"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="'Average % = Based only on students who responded to this question'"/>
          </xsl:call-template>
        </row>
        <row r="9">
          <xsl:call-template name="figure">
            <xsl:with-param name="row" select="9"/><xsl:with-param name="label" select="'Average Points'"/>
            <xsl:with-param name="value" select="$q/@AveragePoints"/>
          </xsl:call-template>
          <xsl:call-template name="legend">
            <xsl:with-param name="row" select="9"/><xsl:with-param name="style" select="29"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="''"/>
          </xsl:call-template>
        </row>
        <row r="10">
          <c r="A10" s="20" t="inlineStr"><is><t>Average %</t></is></c>
          <xsl:call-template name="formulaCell">
            <xsl:with-param name="ref" select="'B10'"/><xsl:with-param name="style" select="58"/>
            <xsl:with-param name="formula" select="'IF(B8=0,0,B9/B8)'"/>
            <xsl:with-param name="cached" select="translate($q/@AveragePercent, ',', '')"/>
          </xsl:call-template>
          <xsl:call-template name="legend">
            <xsl:with-param name="row" select="10"/><xsl:with-param name="style" select="31"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="'Color coding applies if a correct answer is selected'"/>
          </xsl:call-template>
        </row>
        <row r="11">
          <xsl:call-template name="figure">
            <xsl:with-param name="row" select="11"/><xsl:with-param name="label" select="'Total Responses'"/>
            <xsl:with-param name="value" select="$q/@tresp"/><xsl:with-param name="style" select="21"/>
          </xsl:call-template>
          <c r="D11" s="29" t="inlineStr">
            <is>
              <r><rPr><b/><sz val="12"/><color rgb="FFFF0000"/><rFont val="Verdana"/></rPr><t>Bold Red</t></r>
              <r><rPr><sz val="12"/><rFont val="Verdana"/></rPr><t xml:space="preserve"> = incorrect</t></r>
            </is>
          </c>
          <c r="E11" s="30"/><c r="F11" s="30"/><c r="G11" s="30"/><c r="H11" s="30"/><c r="I11" s="32"/>
        </row>
        <row r="12">
          <xsl:call-template name="figure">
            <xsl:with-param name="row" select="12"/><xsl:with-param name="label" select="'Missing Responses'"/>
            <xsl:with-param name="value" select="$q/@mresp"/><xsl:with-param name="style" select="21"/>
          </xsl:call-template>
          <xsl:call-template name="legend">
            <xsl:with-param name="row" select="12"/><xsl:with-param name="style" select="33"/>
            <xsl:with-param name="fill" select="34"/><xsl:with-param name="last" select="35"/>
            <xsl:with-param name="text" select="'Black = correct'"/>
          </xsl:call-template>
        </row>
        <xsl:if test="$students">
          <row r="36">
            <c r="A36" s="12" t="inlineStr"><is><t>Name</t></is></c>
            <c r="B36" s="14" t="inlineStr"><is><t>Response</t></is></c>
          </row>
          <xsl:for-each select="$students">
            <xsl:variable name="row" select="36 + position()"/>
            <xsl:variable name="guess" select="t:child-at(qr, 'q', $place)"/>
            <xsl:variable name="answer" select="$guess[@id = $qid] | qr[not($guess/@id = $qid)]/q[@id = $qid]"/>
            <xsl:variable name="marked" select="$correct != '' and ($answer/@Response = '(NR)' or $answer/@icr = '0')"/>
            <row r="{$row}">
              <xsl:call-template name="textCell">
                <xsl:with-param name="ref" select="concat('A', $row)"/><xsl:with-param name="style" select="39"/>
                <xsl:with-param name="value" select="@name"/>
              </xsl:call-template>
              <xsl:call-template name="textCell">
                <xsl:with-param name="ref" select="concat('B', $row)"/>
                <xsl:with-param name="style" select="41 - number($marked)"/>
                <xsl:with-param name="value" select="$answer/@Response"/>
              </xsl:call-template>
            </row>
          </xsl:for-each>
        </xsl:if>
      </sheetData>
      <pageMargins left="0.75" right="0.75" top="1" bottom="1" header="0.5" footer="0.5"/>
      <drawing r:id="rId1"/>
    </worksheet>
  </xsl:template>
</xsl:stylesheet>
